// The helper program started by hand on a socket pair, holding a capability:
// what it keeps of the process that started it, as root and as installed.
// Needs root.

#include "HelperAnswers.h"

#include "Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace ZdrHelperTest;
using namespace ZdrRawSocketRequest;
namespace fs = std::filesystem;

namespace {

constexpr int Nobody = 65534;
constexpr const char *NetRawOnly = "0000000000002000";
constexpr const char *None = "0000000000000000";

// An environment of nothing but zero bytes: what the helper was started
// with is gone from its memory.
bool Wiped(const std::string &environment) { return environment.find_first_not_of('\0') == std::string::npos; }

} // namespace

// Started by root with an environment and a descriptor of its own, the
// helper keeps neither, and of root's capabilities only CAP_NET_RAW, in no
// set it could hand on.
TEST(HelperPrivileges, StartedByRootItKeepsOnlyTheRawSocketRight) {
  if (!ZdrTest::IsRoot())
    GTEST_SKIP() << "needs root, whose capabilities the helper is to drop";
  TStartOptions options;
  options.Environment = {"QT_PLUGIN_PATH=/tmp/plugins", "LD_LIBRARY_PATH=/tmp/lib", "HOME=/root"};
  options.ExtraDescriptor = 9;
  THelperProcess helper(options);
  // Once it answers, it has made itself safe.
  ASSERT_TRUE(helper.Send(Of(Request(AF_INET))));
  ExpectAnswer(helper.Receive(5000), true);

  const pid_t pid = helper.Pid();
  EXPECT_EQ(StatusField(pid, "CapEff"), NetRawOnly);
  EXPECT_EQ(StatusField(pid, "CapPrm"), NetRawOnly);
  EXPECT_EQ(StatusField(pid, "CapInh"), None);
  EXPECT_EQ(StatusField(pid, "CapBnd"), NetRawOnly);
  EXPECT_EQ(StatusField(pid, "CapAmb"), None);
  EXPECT_EQ(StatusField(pid, "NoNewPrivs"), "1");
  EXPECT_TRUE(Wiped(Environment(pid)));
  // The socket it passed is closed right after the reply went out.
  const std::vector<std::string> standard{"0", "1", "2"};
  for (int waited = 0; OpenDescriptors(pid) != standard && waited < 2000; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(OpenDescriptors(pid), standard);
}

// As installed: a copy with the file capability, started by an unprivileged
// user. It gains CAP_NET_RAW and nothing else, and hands over working raw
// sockets.
TEST(HelperPrivileges, WithItsFileCapabilityItServesAnUnprivilegedUser) {
  if (!ZdrTest::IsRoot())
    GTEST_SKIP() << "needs root, to give a file a capability and start it as uid 65534";
  const TScratchDir dir;
  const std::string copy = dir.Path() + "/zeruzodevororaz-icmp-helper";
  fs::copy_file(HelperPath(), copy);
  fs::permissions(copy, fs::perms(0755));
  const ZdrTest::TCommandResult granted = ZdrTest::RunCommand({"setcap", "cap_net_raw+ep", copy});
  if (granted.Status != 0)
    GTEST_SKIP() << "cannot set a file capability under /tmp: " << granted.Output;

  const std::string id = std::to_string(Nobody);
  TStartOptions options;
  options.Program = copy;
  options.Prefix = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
  options.Environment = {"QT_PLUGIN_PATH=/tmp/plugins"};
  THelperProcess helper(options);
  ASSERT_TRUE(helper.Send(Of(Request(AF_INET))));
  ExpectAnswer(helper.Receive(5000), true);

  const pid_t pid = helper.Pid();
  EXPECT_EQ(StatusField(pid, "Uid").substr(0, id.size()), id);
  EXPECT_EQ(StatusField(pid, "CapEff"), NetRawOnly);
  EXPECT_EQ(StatusField(pid, "CapPrm"), NetRawOnly);
  EXPECT_EQ(StatusField(pid, "CapInh"), None);
  EXPECT_EQ(StatusField(pid, "CapAmb"), None);
  EXPECT_EQ(StatusField(pid, "NoNewPrivs"), "1");
  EXPECT_TRUE(Wiped(Environment(pid)));
  helper.ClosePair();
  EXPECT_EQ(helper.WaitExit(5000), ExitWindowGone);
}

TEST(HelperPrivileges, WithoutItsFileCapabilityAnUnprivilegedUserIsRefused) {
  if (!ZdrTest::IsRoot())
    GTEST_SKIP() << "needs root, to start the helper as uid 65534";
  // A copy where that user can reach it.
  const TScratchDir dir;
  const std::string copy = dir.Path() + "/zeruzodevororaz-icmp-helper";
  fs::copy_file(HelperPath(), copy);
  fs::permissions(copy, fs::perms(0755));
  const std::string id = std::to_string(Nobody);
  TStartOptions options;
  options.Program = copy;
  options.Prefix = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
  THelperProcess helper(options);
  ASSERT_TRUE(helper.Send(Of(Request(AF_INET))));
  ExpectAnswer(helper.Receive(5000), false);
  EXPECT_EQ(StatusField(helper.Pid(), "CapPrm"), None);
}
