// The socket services' side of the prober against stand-in probers (shell
// scripts that answer as told), its answers taken as hostile input: every
// way a prober can fail or lie costs one echo an error within the time-out,
// leaves no process behind, and the next echo starts a new one; a prober
// without the right is not asked again. None of it needs root.

#include "HelperSupport.h"

#include "Process.h"
#include "sockets/IdException.h"
#include "sockets/IdProber.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>

using namespace IdProbe;
using namespace ZdrHelperTest;

namespace {

constexpr int ShortTimeoutMs = 500;

// A message of the prober, written to a file for a stand-in to send whole.
std::string Message(const TScratchDir &dir, const std::string &name, const TAnswer &answer) {
  std::array<std::uint8_t, MaxAnswerSize> out{};
  const std::size_t size = EncodeAnswer(answer, out);
  std::ofstream(dir.Path() + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char *>(out.data()), static_cast<std::streamsize>(size));
  return dir.Path() + "/" + name;
}

TAnswer Ready(std::uint8_t family, std::uint16_t error) {
  TAnswer ready = Made(TAnswerKind::akReady, error, 0);
  ready.Family = family;
  return ready;
}

// A stand-in prober: notes each start in the file "starts" beside it, says
// it holds both sockets (or `ready` says otherwise), then runs body with
// the pair as its standard input.
std::string StandIn(const TScratchDir &dir, const std::string &body, std::uint16_t readyError = 0) {
  const std::string v4 = Message(dir, "ready4", Ready(FamilyIpv4, readyError));
  const std::string v6 = Message(dir, "ready6", Ready(FamilyIpv6, readyError));
  return dir.WriteProgram("prober", "#!/bin/sh\necho started >>" + dir.Path() + "/starts\n/usr/bin/cat " + v4 +
                                        " >&0\n/usr/bin/cat " + v6 + " >&0\n" + body + "\n");
}

int Starts(const TScratchDir &dir) {
  const std::string text = dir.Read("starts");
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Reads one request and answers with the file's message, for ever.
std::string AnswersEveryRequestWith(const std::string &file) {
  return "while [ \"$(/usr/bin/dd bs=128 count=1 status=none | /usr/bin/wc -c)\" -eq 84 ]; do\n"
         "  /usr/bin/cat " +
         file + " >&0 2>/dev/null\ndone";
}

std::string Garbage(const TScratchDir &dir) {
  std::ofstream(dir.Path() + "/garbage") << "hello, window";
  return dir.Path() + "/garbage";
}

const std::array<std::uint8_t, 52> &EchoRequest() {
  static const std::array<std::uint8_t, 52> echo = [] {
    std::array<std::uint8_t, 52> bytes{};
    bytes[0] = 8;
    return bytes;
  }();
  return echo;
}

// One echo through a probe socket, its send and its wait (and receive):
// the Windows Sockets number it fails with, 0 when nothing failed.
int SendOne(TIdEchoSocket &socket) {
  try {
    socket.SetTimeToLive(64);
    socket.Send(QStringLiteral("127.0.0.1"), 0, EchoRequest());
    std::array<std::uint8_t, 1024> area{};
    if (socket.Wait(2000))
      socket.Receive(area);
    return 0;
  } catch (const EIdSocketError &error) {
    return error.ErrorNumber();
  }
}

} // namespace

TEST(HelperClient, WithoutAProberThereIsNoneToAsk) {
  const TScratchDir dir;
  for (const std::string &path : {std::string(), dir.Path() + "/missing"}) {
    TIdProber prober(path);
    EXPECT_EQ(prober.Open(AF_INET), nullptr) << path;
    EXPECT_EQ(prober.ProberPid(), -1) << path;
  }
}

TEST(HelperClient, NothingStartsBeforeTheFirstSocket) {
  const TScratchDir dir;
  TIdProber prober(StandIn(dir, "exec /usr/bin/cat >/dev/null"));
  EXPECT_EQ(prober.ProberPid(), -1);
  EXPECT_EQ(Starts(dir), 0);
  EXPECT_NE(prober.Open(AF_INET), nullptr);
  EXPECT_GT(prober.ProberPid(), 0);
  EXPECT_EQ(Starts(dir), 1);
}

TEST(HelperClient, AFailingOrLyingProberCostsOneEchoAnErrorAndIsReaped) {
  const TScratchDir messages;
  TAnswer unasked = Made(TAnswerKind::akAnswer, 0, 99);
  const std::vector<std::uint8_t> reply(28, 0x45);
  unasked.Datagram = reply;
  TAnswer wrongCookie = Made(TAnswerKind::akRefused, static_cast<std::uint16_t>(TRefusal::rfRate), 7);
  TAnswer failedUnasked = Made(TAnswerKind::akFailed, ENETUNREACH, 7);
  const struct {
    const char *Name;
    std::string Body;
    int Error;
  } cases[] = {
      {"dies at the first request", "/usr/bin/dd bs=128 count=1 status=none >/dev/null\nexit 0", 10054},
      {"answers garbage", AnswersEveryRequestWith(Garbage(messages)), 10054},
      {"answers a probe never asked for", AnswersEveryRequestWith(Message(messages, "unasked", unasked)), 10054},
      {"refuses another request", AnswersEveryRequestWith(Message(messages, "other", wrongCookie)), 10054},
      {"fails another request", AnswersEveryRequestWith(Message(messages, "failed", failedUnasked)), 10054},
      {"says it is ready twice", AnswersEveryRequestWith(Message(messages, "again", Ready(FamilyIpv4, 0))), 10054},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const TScratchDir dir;
    TIdProber prober(StandIn(dir, c.Body), ShortTimeoutMs);
    auto socket = prober.Open(AF_INET);
    ASSERT_NE(socket, nullptr);
    const pid_t first = prober.ProberPid();
    ASSERT_GT(first, 0);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendOne(*socket), c.Error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(prober.ProberPid(), -1);
    EXPECT_TRUE(IsGone(first)) << "the prober was left running or unreaped";
    socket->Close();

    // The next echo starts a new one.
    auto next = prober.Open(AF_INET);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Starts(dir), 2);
  }
}

TEST(HelperClient, AProberWithoutTheRightIsNotAskedAgain) {
  for (const std::uint16_t error : {EPERM, EACCES}) {
    SCOPED_TRACE(error);
    const TScratchDir dir;
    TIdProber prober(StandIn(dir, "exec /usr/bin/cat >/dev/null", error));
    EXPECT_EQ(prober.Open(AF_INET), nullptr);
    EXPECT_EQ(prober.Open(AF_INET6), nullptr);
    EXPECT_EQ(prober.ProberPid(), -1);
    EXPECT_EQ(Starts(dir), 1);
  }
}

// A prober that keeps quiet is a network that keeps quiet: the echo waits
// its time and nothing fails; the prober stays.
TEST(HelperClient, AQuietProberCostsAnEchoItsWaitOnly) {
  const TScratchDir dir;
  TIdProber prober(StandIn(dir, "exec /bin/sleep 30"), ShortTimeoutMs);
  auto socket = prober.Open(AF_INET);
  ASSERT_NE(socket, nullptr);
  const pid_t pid = prober.ProberPid();
  EXPECT_EQ(SendOne(*socket), 0);
  EXPECT_EQ(prober.ProberPid(), pid);
}

// Refused, or taken and refused by the kernel at the send: the news comes
// with the answers, and the echo's receive raises it.
TEST(HelperClient, RefusalsPassThroughAsSocketErrorsAndTheProberStays) {
  const TScratchDir dir;
  const struct {
    TAnswerKind Kind;
    std::uint16_t Code;
    int Error;
  } cases[] = {
      {TAnswerKind::akRefused, static_cast<std::uint16_t>(TRefusal::rfRate), 10055},
      {TAnswerKind::akRefused, static_cast<std::uint16_t>(TRefusal::rfBusy), 10055},
      {TAnswerKind::akRefused, static_cast<std::uint16_t>(TRefusal::rfDestination), 10013},
      {TAnswerKind::akRefused, static_cast<std::uint16_t>(TRefusal::rfEchoType), 10022},
      {TAnswerKind::akFailed, ENETUNREACH, 10051},
      {TAnswerKind::akFailed, EHOSTUNREACH, 10065},
      {TAnswerKind::akFailed, EACCES, 10013},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Code);
    const std::string file = Message(dir, "refusal", Made(c.Kind, c.Code, 1));
    TIdProber prober(StandIn(dir, AnswersEveryRequestWith(file)));
    auto socket = prober.Open(AF_INET);
    ASSERT_NE(socket, nullptr);
    const pid_t pid = prober.ProberPid();
    EXPECT_EQ(SendOne(*socket), c.Error);
    EXPECT_EQ(prober.ProberPid(), pid);
  }
}

TEST(HelperClient, OnlyTheProcessThatStartedTheProberAsksIt) {
  const TScratchDir dir;
  TIdProber prober(StandIn(dir, "exec /usr/bin/cat >/dev/null"));
  ASSERT_NE(prober.Open(AF_INET), nullptr);
  const pid_t pid = prober.ProberPid();
  const ZdrTest::TCommandResult child =
      ZdrTest::RunInChild([&] { return std::string(prober.Open(AF_INET) ? "asked" : "none"); });
  EXPECT_EQ(child.Output, "none");
  EXPECT_FALSE(HasEnded(pid));
}

TEST(HelperClient, EndingTheSocketServicesEndsAndReapsTheProber) {
  const TScratchDir dir;
  pid_t pid = -1;
  {
    TIdProber prober(StandIn(dir, "exec /usr/bin/cat >/dev/null"));
    ASSERT_NE(prober.Open(AF_INET), nullptr);
    pid = prober.ProberPid();
  }
  EXPECT_TRUE(IsGone(pid));
}
