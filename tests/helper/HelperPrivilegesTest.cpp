// The prober started by hand, as root or as a user with its file
// capability: what it keeps of the process that started it while it
// serves (no capability, its system-call filter, its own descriptors
// only), probes answered, an unprivileged user refused, and its limits.

#include "HelperSupport.h"

#include "NetnsLab.h"
#include "Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace IdProbe;
using namespace ZdrHelperTest;
using Bytes8 = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

constexpr int ExitWindowGone = 0;
constexpr int Nobody = 65534;
constexpr const char *NetRawOnly = "0000000000002000";
constexpr const char *None = "0000000000000000";

// An environment of nothing but zero bytes: what the prober was started
// with is gone from its memory.
bool Wiped(const std::string &environment) { return environment.find_first_not_of('\0') == std::string::npos; }

// A probe to 127.0.0.1 or ::1 is sent, without a word back, and answered
// by the kernel's reply, which carries the window's identifier and
// sequence.
void ExpectLoopbackAnswered(THelperProcess &helper, const char *loopback, std::uint32_t cookie) {
  ASSERT_TRUE(helper.Send(Bytes(Probe(loopback, 64, cookie))));
  const auto message = helper.Receive(5000);
  EXPECT_FALSE(message.Control) << "control data came with the answer";
  EXPECT_TRUE(message.Descriptors.empty());
  const TAnswer answer = Answer(message); // its datagram lies in message
  ASSERT_EQ(answer.Kind, TAnswerKind::akAnswer);
  EXPECT_EQ(answer.Cookie, cookie);
  const std::size_t icmp = answer.Family == FamilyIpv4 ? 20 : 0;
  ASSERT_GE(answer.Datagram.size(), icmp + 8);
  EXPECT_EQ(answer.Datagram[icmp], answer.Family == FamilyIpv4 ? 0 : 129);
  EXPECT_EQ(answer.Datagram[icmp + 4], 0x34);
  EXPECT_EQ(answer.Datagram[icmp + 5], 0x12);
  EXPECT_EQ(answer.Datagram[icmp + 6], 1);
  EXPECT_EQ(answer.Datagram[icmp + 7], 0);
}

} // namespace

// Started by root with an environment and a descriptor of its own, the
// prober keeps neither, and once it serves no capability at all: its raw
// sockets go on working under its system-call filter.
TEST(HelperPrivileges, StartedByRootItServesWithoutAnyCapability) {
  if (const std::string why = ZdrTest::TNetnsLab::Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  ZdrTest::TScratchNetns scratch("prober");
  ZdrTest::TNetnsEnter enter(scratch.Name());
  TStartOptions options;
  options.Environment = {"QT_PLUGIN_PATH=/tmp/plugins", "LD_LIBRARY_PATH=/tmp/lib", "HOME=/root"};
  options.ExtraDescriptor = 9;
  THelperProcess helper(options);
  EXPECT_EQ(ReadReady(helper), std::make_pair(0, 0));
  ExpectLoopbackAnswered(helper, "127.0.0.1", 1);
  ExpectLoopbackAnswered(helper, "::1", 2);

  const pid_t pid = helper.Pid();
  EXPECT_EQ(StatusField(pid, "CapEff"), None);
  EXPECT_EQ(StatusField(pid, "CapPrm"), None);
  EXPECT_EQ(StatusField(pid, "CapInh"), None);
  EXPECT_EQ(StatusField(pid, "CapBnd"), NetRawOnly);
  EXPECT_EQ(StatusField(pid, "CapAmb"), None);
  EXPECT_EQ(StatusField(pid, "NoNewPrivs"), "1");
  EXPECT_EQ(StatusField(pid, "Seccomp"), "2");
  EXPECT_TRUE(Wiped(Environment(pid)));
  // The standard three and its two sockets, however many probes went.
  const std::vector<std::string> held{"0", "1", "2", "3", "4"};
  EXPECT_EQ(OpenDescriptors(pid), held);
  for (std::uint32_t cookie = 3; cookie < 40; ++cookie)
    ExpectLoopbackAnswered(helper, cookie % 2 ? "127.0.0.1" : "::1", cookie);
  EXPECT_EQ(OpenDescriptors(pid), held);
}

// As installed: a copy with the file capability, started by an unprivileged
// user. It serves, and holds nothing while it does.
TEST(HelperPrivileges, WithItsFileCapabilityItServesAnUnprivilegedUser) {
  if (const std::string why = ZdrTest::TNetnsLab::Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  const TScratchDir dir;
  const std::string copy = dir.Path() + "/zeruzodevororaz-icmp-helper";
  fs::copy_file(HelperPath(), copy);
  fs::permissions(copy, fs::perms(0755));
  const ZdrTest::TCommandResult granted = ZdrTest::RunCommand({"setcap", "cap_net_raw+ep", copy});
  if (granted.Status != 0)
    GTEST_SKIP() << "cannot set a file capability under /tmp: " << granted.Output;
  ZdrTest::TScratchNetns scratch("prober");
  ZdrTest::TNetnsEnter enter(scratch.Name());

  const std::string id = std::to_string(Nobody);
  TStartOptions options;
  options.Program = copy;
  options.Prefix = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
  options.Environment = {"QT_PLUGIN_PATH=/tmp/plugins"};
  THelperProcess helper(options);
  EXPECT_EQ(ReadReady(helper), std::make_pair(0, 0));
  ExpectLoopbackAnswered(helper, "127.0.0.1", 1);

  const pid_t pid = helper.Pid();
  EXPECT_EQ(StatusField(pid, "Uid").substr(0, id.size()), id);
  EXPECT_EQ(StatusField(pid, "CapEff"), None);
  EXPECT_EQ(StatusField(pid, "CapPrm"), None);
  EXPECT_EQ(StatusField(pid, "CapAmb"), None);
  EXPECT_EQ(StatusField(pid, "Seccomp"), "2");
  EXPECT_TRUE(Wiped(Environment(pid)));
  helper.ClosePair();
  EXPECT_EQ(helper.WaitExit(5000), ExitWindowGone);
}

TEST(HelperPrivileges, WithoutItsFileCapabilityAnUnprivilegedUserIsRefused) {
  if (!ZdrTest::IsRoot())
    GTEST_SKIP() << "needs root, to start the prober as uid 65534";
  const TScratchDir dir;
  const std::string copy = dir.Path() + "/zeruzodevororaz-icmp-helper";
  fs::copy_file(HelperPath(), copy);
  fs::permissions(copy, fs::perms(0755));
  const std::string id = std::to_string(Nobody);
  TStartOptions options;
  options.Program = copy;
  options.Prefix = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
  THelperProcess helper(options);
  EXPECT_EQ(ReadReady(helper), std::make_pair(EPERM, EPERM));
  ASSERT_TRUE(helper.Send(Bytes(Probe("127.0.0.1"))));
  const TAnswer refusal = Next(helper);
  EXPECT_EQ(refusal.Kind, TAnswerKind::akRefused);
  EXPECT_EQ(static_cast<TRefusal>(refusal.Code), TRefusal::rfNoSocket);
  EXPECT_EQ(StatusField(helper.Pid(), "CapPrm"), None);
}

// Over a limit a request is refused at once: more than MaxOutstanding
// probes waiting (to an address that never answers), more than
// MaxPerSecond in a second (to the loopback, which answers at once); a
// probe's wait past, its place is free again.
TEST(HelperLimits, OverALimitARequestIsRefusedAtOnce) {
  if (const std::string why = ZdrTest::TNetnsLab::Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  ZdrTest::TScratchNetns scratch("prober");
  // Behind a link whose far end has no address: sent, and never answered.
  ZdrTest::RunChecked({"ip", "-n", scratch.Name(), "link", "add", "silent", "type", "veth", "peer", "name", "silent1"});
  ZdrTest::RunChecked({"ip", "-n", scratch.Name(), "addr", "add", "198.18.0.1/24", "dev", "silent"});
  ZdrTest::RunChecked({"ip", "-n", scratch.Name(), "link", "set", "silent", "up"});
  ZdrTest::RunChecked({"ip", "-n", scratch.Name(), "link", "set", "silent1", "up"});
  ZdrTest::TNetnsEnter enter(scratch.Name());
  THelperProcess helper;
  ReadReady(helper);
  const pid_t pid = helper.Pid();

  // Taken without a word back: the first word is the refusal of the one
  // over the limit.
  std::uint32_t cookie = 0;
  for (int k = 0; k < MaxOutstanding; ++k) {
    TRequest request = Probe("198.18.0.2", 64, ++cookie);
    request.WaitMs = 1500;
    ASSERT_TRUE(helper.Send(Bytes(request)));
  }
  ASSERT_TRUE(helper.Send(Bytes(Probe("198.18.0.2", 64, ++cookie))));
  TAnswer over = Next(helper);
  EXPECT_EQ(over.Kind, TAnswerKind::akRefused);
  EXPECT_EQ(static_cast<TRefusal>(over.Code), TRefusal::rfBusy);
  EXPECT_EQ(over.Cookie, cookie);

  // Forgotten once their wait is past.
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  int refusedForRate = 0;
  int sent = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < MaxPerSecond + 100; ++k) {
    ASSERT_TRUE(helper.Send(Bytes(Probe("127.0.0.1", 64, ++cookie))));
    // The loopback's answer, or the refusal.
    const TAnswer next = Next(helper);
    ASSERT_NE(static_cast<int>(next.Kind), 0);
    ASSERT_EQ(next.Cookie, cookie);
    sent += next.Kind == TAnswerKind::akAnswer;
    if (next.Kind == TAnswerKind::akRefused) {
      EXPECT_EQ(static_cast<TRefusal>(next.Code), TRefusal::rfRate);
      ++refusedForRate;
    }
  }
  const auto took = std::chrono::steady_clock::now() - start;
  if (took < std::chrono::seconds(1)) {
    EXPECT_EQ(sent, MaxPerSecond);
    EXPECT_EQ(refusedForRate, 100);
  } else {
    EXPECT_GT(refusedForRate, 0) << "the burst took " << std::chrono::duration<double>(took).count() << " s";
  }
  EXPECT_EQ(OpenDescriptors(pid).size(), 5u);
  EXPECT_EQ(StatusField(pid, "Seccomp"), "2");
}
