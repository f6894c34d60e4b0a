// The socket services' side of the raw-socket helper against stand-in
// helpers (shell scripts that answer as told): every way a helper can fail
// costs one request an error within the time-out, leaves no process behind,
// and the next request starts a new helper; a helper without the right is
// not asked again. None of it needs root.

#include "HelperSupport.h"

#include "Process.h"
#include "sockets/IdException.h"
#include "sockets/IdRawSocketHelper.h"
#include "sockets/IdStackLinux.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

using namespace ZdrHelperTest;
using TGrant = TIdRawSocketHelper::TGrant;

namespace {

constexpr int ShortTimeoutMs = 500;

// A stand-in helper: notes each start in the file "starts" beside it, then
// runs body with the pair as its standard input (and its standard output
// /dev/null: replies are written to fd 0).
std::string StandIn(const TScratchDir &dir, const std::string &name, const std::string &body) {
  return dir.WriteProgram(name, "#!/bin/sh\necho started >>" + dir.Path() + "/starts\n" + body + "\n");
}

int Starts(const TScratchDir &dir) {
  const std::string text = dir.Read("starts");
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Answers every request with ENOBUFS (octal 151) until the pair closes.
const char *const RefusesEveryRequest =
    "while [ \"$(/usr/bin/dd bs=64 count=1 status=none | /usr/bin/wc -c)\" -eq 8 ]; do\n"
    "  printf 'ZDRr\\001\\001\\000\\151' >&0 2>/dev/null\n"
    "done";

} // namespace

TEST(HelperClient, WithoutAHelperThereIsNoneToAsk) {
  const TScratchDir dir;
  for (const std::string &path : {std::string(), dir.Path() + "/missing"}) {
    TIdRawSocketHelper helper(path);
    EXPECT_EQ(helper.HelperPid(), -1) << path;
    EXPECT_EQ(helper.Request(AF_INET).Kind, TGrant::Unavailable) << path;
  }
}

TEST(HelperClient, AFailingHelperCostsOneRequestAnErrorAndIsReaped) {
  const struct {
    const char *Name;
    const char *Body;
    int Error;
  } cases[] = {
      {"dies at once", "exit 0", ECONNRESET},
      {"never answers", "exec /bin/sleep 30", ETIMEDOUT},
      {"grants without a socket", "printf 'ZDRr\\001\\000\\000\\000' >&0\nexec /usr/bin/cat >/dev/null", ECONNRESET},
      {"answers garbage", "printf 'hello, window' >&0\nexec /usr/bin/cat >/dev/null", ECONNRESET},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const TScratchDir dir;
    TIdRawSocketHelper helper(StandIn(dir, "helper", c.Body), ShortTimeoutMs);
    const pid_t first = helper.HelperPid();
    ASSERT_GT(first, 0);

    const auto start = std::chrono::steady_clock::now();
    const TGrant grant = helper.Request(AF_INET);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(grant.Kind, TGrant::Failed);
    EXPECT_EQ(grant.Error, c.Error);
    EXPECT_EQ(grant.Fd, -1);
    EXPECT_EQ(helper.HelperPid(), -1);
    EXPECT_TRUE(IsGone(first)) << "the helper was left running or unreaped";

    // The next request tries a new one.
    EXPECT_EQ(helper.Request(AF_INET).Kind, TGrant::Failed);
    EXPECT_EQ(Starts(dir), 2);
  }
}

TEST(HelperClient, AHelperWithoutTheRightIsEndedAndNotAskedAgain) {
  for (const char *reply : {"ZDRr\\001\\001\\000\\001", "ZDRr\\001\\001\\000\\015"}) { // EPERM, EACCES
    SCOPED_TRACE(reply);
    const TScratchDir dir;
    TIdRawSocketHelper helper(
        StandIn(dir, "helper", std::string("printf '") + reply + "' >&0\nexec /usr/bin/cat >/dev/null"));
    const pid_t pid = helper.HelperPid();
    const TGrant grant = helper.Request(AF_INET);
    EXPECT_EQ(grant.Kind, TGrant::Refused);
    EXPECT_TRUE(grant.Error == EPERM || grant.Error == EACCES) << grant.Error;
    EXPECT_EQ(helper.HelperPid(), -1);
    EXPECT_TRUE(IsGone(pid));
    EXPECT_EQ(helper.Request(AF_INET).Kind, TGrant::Unavailable);
    EXPECT_EQ(Starts(dir), 1);
  }
}

TEST(HelperClient, OtherRefusalsPassThroughAndTheHelperStays) {
  const TScratchDir dir;
  TIdRawSocketHelper helper(StandIn(dir, "helper", RefusesEveryRequest));
  const pid_t pid = helper.HelperPid();
  for (int k = 0; k < 3; ++k) {
    const TGrant grant = helper.Request(AF_INET);
    EXPECT_EQ(grant.Kind, TGrant::Refused);
    EXPECT_EQ(grant.Error, ENOBUFS);
  }
  EXPECT_EQ(helper.HelperPid(), pid);
  EXPECT_EQ(Starts(dir), 1);
}

TEST(HelperClient, OnlyTheProcessThatStartedTheHelperAsksIt) {
  const TScratchDir dir;
  TIdRawSocketHelper helper(StandIn(dir, "helper", RefusesEveryRequest));
  const pid_t pid = helper.HelperPid();
  const ZdrTest::TCommandResult child =
      ZdrTest::RunInChild([&] { return std::to_string(static_cast<int>(helper.Request(AF_INET).Kind)); });
  EXPECT_EQ(child.Output, std::to_string(static_cast<int>(TGrant::Unavailable)));
  EXPECT_FALSE(HasEnded(pid));
  EXPECT_EQ(helper.Request(AF_INET).Error, ENOBUFS);
}

TEST(HelperClient, EndingTheSocketServicesEndsAndReapsTheHelper) {
  const TScratchDir dir;
  pid_t pid = -1;
  {
    TIdRawSocketHelper helper(StandIn(dir, "helper", RefusesEveryRequest));
    pid = helper.HelperPid();
    ASSERT_EQ(helper.Request(AF_INET).Error, ENOBUFS);
  }
  EXPECT_TRUE(IsGone(pid));
}

// The stack reports a helper that failed as the socket error of the open.
TEST(HelperClient, TheStackRaisesTheFailureAsASocketError) {
  const TScratchDir dir;
  TIdStackLinux stack(StandIn(dir, "helper", "exit 0"));
  try {
    stack.OpenRawSocket(IPPROTO_ICMP);
    FAIL() << "the open went through";
  } catch (const EIdSocketError &error) {
    EXPECT_EQ(error.ErrorNumber(), 10054);
  }
}
