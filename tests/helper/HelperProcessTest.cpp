// The helper program itself, started by hand on a socket pair: what it
// answers, what ends it, and what it keeps of the process that started it.
// The requests and their ends run as anyone; what it holds when it has a
// capability to hold needs root.

#include "HelperSupport.h"

#include "Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace ZdrHelperTest;
using namespace ZdrRawSocketRequest;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

constexpr int ExitWindowGone = 0;
constexpr int ExitMalformed = 1;
constexpr int ExitSetUp = 2;
constexpr int Nobody = 65534;
constexpr const char *NetRawOnly = "0000000000002000";
constexpr const char *None = "0000000000000000";

Bytes Of(const TMessage &message) { return {message.begin(), message.end()}; }

Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

// An environment of nothing but zero bytes: what the helper was started
// with is gone from its memory.
bool Wiped(const std::string &environment) { return environment.find_first_not_of('\0') == std::string::npos; }

int SocketOption(int fd, int level, int name) {
  int value = -1;
  socklen_t length = sizeof value;
  return getsockopt(fd, level, name, &value, &length) == 0 ? value : -1;
}

// A reply to a request for `count` sockets: granted with that many raw ICMP
// sockets, or refused with EPERM where the helper holds no capability.
void ExpectAnswer(THelperProcess::TMessage reply, bool granted, int family = AF_INET, int count = 1) {
  const TReply parsed = ParseReply(reply.Bytes);
  ASSERT_TRUE(parsed.Valid) << "length " << reply.Length;
  ASSERT_EQ(parsed.IsGranted, granted) << "errno " << parsed.Error;
  if (!granted) {
    EXPECT_EQ(parsed.Error, EPERM);
    EXPECT_TRUE(reply.Descriptors.empty());
    return;
  }
  ASSERT_EQ(reply.Descriptors.size(), static_cast<std::size_t>(count));
  for (const int fd : reply.Descriptors) {
    EXPECT_EQ(SocketOption(fd, SOL_SOCKET, SO_DOMAIN), family);
    EXPECT_EQ(SocketOption(fd, SOL_SOCKET, SO_TYPE), SOCK_RAW);
    EXPECT_EQ(SocketOption(fd, SOL_SOCKET, SO_PROTOCOL), family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP});
    // It comes shut to every ICMP message, until the window opens it.
    if (family == AF_INET6) {
      icmp6_filter filter{};
      socklen_t length = sizeof filter;
      ASSERT_EQ(getsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, &length), 0);
      for (int type = 0; type < 256; ++type)
        EXPECT_TRUE(ICMP6_FILTER_WILLBLOCK(type, &filter)) << type;
    } else {
      icmp_filter filter{};
      socklen_t length = sizeof filter;
      ASSERT_EQ(getsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, &length), 0);
      EXPECT_EQ(filter.data, ~0u);
    }
    close(fd);
  }
}

} // namespace

// Each malformed request ends the helper, which answers it with nothing:
// no socket, no message, and an exit of its own rather than a crash.
TEST(HelperRequests, AMalformedRequestEndsTheHelperWithoutASocket) {
  const Bytes good = Of(Request(AF_INET));
  Bytes longer = good;
  longer.push_back(0);
  Bytes muchLonger = good;
  muchLonger.resize(4096, 'x');
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(devNull, 0);
  const struct {
    const char *Name;
    Bytes Message;
    int Attached; // a descriptor sent along, or -1
    int Exit;
  } cases[] = {
      {"short", Bytes(good.begin(), good.begin() + 4), -1, ExitMalformed},
      {"one byte short", Bytes(good.begin(), good.end() - 1), -1, ExitMalformed},
      {"long", longer, -1, ExitMalformed},
      {"much longer", muchLonger, -1, ExitMalformed},
      {"unknown kind", With(good, 5, 2), -1, ExitMalformed},
      {"wrong family (AF_PACKET)", With(good, 6, AF_PACKET), -1, ExitMalformed},
      {"wrong family (AF_UNIX)", With(good, 6, AF_UNIX), -1, ExitMalformed},
      {"wrong family (none)", With(good, 6, AF_UNSPEC), -1, ExitMalformed},
      {"wrong magic", With(good, 0, 'z'), -1, ExitMalformed},
      {"wrong version", With(good, 4, Version + 1), -1, ExitMalformed},
      {"no socket asked for", With(good, 7, 0), -1, ExitMalformed},
      {"more sockets than the most", With(good, 7, MostSockets + 1), -1, ExitMalformed},
      {"a well-formed request carrying a descriptor", good, devNull, ExitMalformed},
      {"an empty message", {}, -1, ExitWindowGone},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    THelperProcess helper;
    ASSERT_TRUE(helper.Send(c.Message, c.Attached));
    const auto answer = helper.Receive(5000);
    EXPECT_EQ(answer.Length, 0) << "the helper answered";
    EXPECT_TRUE(answer.Descriptors.empty());
    EXPECT_EQ(helper.WaitExit(5000), c.Exit);
  }
  close(devNull);
}

TEST(HelperRequests, AClosedPeerEndsTheHelper) {
  THelperProcess helper;
  helper.ClosePair();
  EXPECT_EQ(helper.WaitExit(5000), ExitWindowGone);
}

TEST(HelperRequests, AMalformedRequestAfterGoodOnesStillEndsIt) {
  THelperProcess helper;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(helper.Send(Of(Request(AF_INET))));
    ExpectAnswer(helper.Receive(5000), ZdrTest::IsRoot());
  }
  ASSERT_TRUE(helper.Send(With(Of(Request(AF_INET)), 5, 7)));
  EXPECT_EQ(helper.Receive(5000).Length, 0);
  EXPECT_EQ(helper.WaitExit(5000), ExitMalformed);
}

TEST(HelperRequests, StartedAnyOtherWayItEndsAtOnce) {
  TStartOptions withArgument;
  withArgument.Arguments = {"--open", "anything"};
  TStartOptions onDevNull;
  onDevNull.Input = TStartOptions::DevNull;
  TStartOptions onStream;
  onStream.Input = TStartOptions::StreamPair;
  for (const auto &options : {withArgument, onDevNull, onStream}) {
    THelperProcess helper(options);
    EXPECT_EQ(helper.WaitExit(5000), ExitSetUp);
  }
}

// Root holds every capability, so the helper it starts can open raw
// sockets; for anyone else the build's helper, without a file capability,
// passes the kernel's refusal back.
TEST(HelperRequests, AWellFormedRequestIsAnsweredForEitherFamily) {
  THelperProcess helper;
  for (const int family : {AF_INET, AF_INET6, AF_INET}) {
    SCOPED_TRACE(family);
    ASSERT_TRUE(helper.Send(Of(Request(family))));
    ExpectAnswer(helper.Receive(5000), ZdrTest::IsRoot(), family);
  }
  // Several at once, in one answer.
  ASSERT_TRUE(helper.Send(Of(Request(AF_INET, MostSockets))));
  ExpectAnswer(helper.Receive(5000), ZdrTest::IsRoot(), AF_INET, MostSockets);
  EXPECT_EQ(helper.Receive(100).Length, -1) << "more than one answer to a request";
  helper.ClosePair();
  EXPECT_EQ(helper.WaitExit(5000), ExitWindowGone);
}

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
