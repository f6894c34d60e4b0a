// The real helper handing out raw sockets, as root, in network namespaces
// of the tests' own: sockets of both families, the one opened ahead handed
// out as fresh, echoes through the socket services in a process that may
// not open raw sockets itself, a helper killed and replaced, and a helper
// that ends with the window when the window is killed.

#include "HelperSupport.h"

#include "LabSkip.h"
#include "NetnsLab.h"
#include "sockets/IdRawSocketHelper.h"
#include "sockets/IdStackLinux.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

using namespace ZdrHelperTest;
using namespace ZdrTest;
using TGrant = TIdRawSocketHelper::TGrant;
namespace fs = std::filesystem;

extern char **environ;

namespace {

int SocketOption(int fd, int name) {
  int value = -1;
  socklen_t length = sizeof value;
  return getsockopt(fd, SOL_SOCKET, name, &value, &length) == 0 ? value : -1;
}

bool Waiting(int fd, int ms) {
  pollfd entry{fd, POLLIN, 0};
  return poll(&entry, 1, ms) == 1;
}

// The echo request of the tests: type 8, identifier 0x1234, sequence 1,
// checksum included.
std::array<std::uint8_t, 8> Echo() { return {8, 0, 0xE5, 0xCA, 0x12, 0x34, 0x00, 0x01}; }

bool SendEcho(int fd) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto echo = Echo();
  return sendto(fd, echo.data(), echo.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to) ==
         static_cast<ssize_t>(echo.size());
}

// The child of `parent` running the program at `program`, or -1.
pid_t ChildRunning(pid_t parent, const std::string &program) {
  std::error_code error;
  for (const auto &entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const pid_t pid = std::stoi(name);
    if (StatusField(pid, "PPid") != std::to_string(parent))
      continue;
    std::error_code unreadable;
    if (fs::read_symlink(entry.path() / "exe", unreadable) == program)
      return pid;
  }
  return -1;
}

} // namespace

TEST(HelperKernel, GrantsRawIcmpSocketsOfBothFamilies) {
  ZDR_SKIP_WITHOUT_LAB();
  TIdRawSocketHelper helper(HelperPath());
  for (const int family : {AF_INET, AF_INET6, AF_INET}) {
    SCOPED_TRACE(family);
    const TGrant grant = helper.Request(family);
    ASSERT_EQ(grant.Kind, TGrant::Granted) << "errno " << grant.Error;
    EXPECT_EQ(SocketOption(grant.Fd, SO_DOMAIN), family);
    EXPECT_EQ(SocketOption(grant.Fd, SO_TYPE), SOCK_RAW);
    EXPECT_EQ(SocketOption(grant.Fd, SO_PROTOCOL), family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP});
    EXPECT_TRUE(fcntl(grant.Fd, F_GETFD) & FD_CLOEXEC);
    close(grant.Fd);
  }
}

// The socket asked for ahead sees the traffic that passes while it waits;
// handed out, it holds none of it.
TEST(HelperKernel, TheSocketOpenedAheadComesOutFresh) {
  ZDR_SKIP_WITHOUT_LAB();
  TScratchNetns scratch("helper");
  TNetnsEnter enter(scratch.Name());
  TIdRawSocketHelper helper(HelperPath());
  const TGrant taken = helper.Request(AF_INET);
  ASSERT_EQ(taken.Kind, TGrant::Granted);
  // Time for the helper to open the next one.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  ASSERT_TRUE(SendEcho(taken.Fd));
  ASSERT_TRUE(Waiting(taken.Fd, 3000)) << "no echo traffic on the loopback";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  const TGrant ahead = helper.Request(AF_INET);
  ASSERT_EQ(ahead.Kind, TGrant::Granted);
  EXPECT_FALSE(Waiting(ahead.Fd, 0)) << "the socket opened ahead held what passed before it was handed out";
  EXPECT_EQ(SocketOption(ahead.Fd, SO_ERROR), 0);
  // It works as a fresh one.
  ASSERT_TRUE(SendEcho(ahead.Fd));
  EXPECT_TRUE(Waiting(ahead.Fd, 3000));
  close(taken.Fd);
  close(ahead.Fd);
}

// A process that may not open raw sockets itself, in a namespace that
// admits nobody to echo sockets: its echoes through the socket services
// are answered, so the socket came from the helper.
TEST(HelperKernel, TheSocketServicesEchoThroughTheHelper) {
  ZDR_SKIP_WITHOUT_LAB();
  TScratchNetns scratch("helper");
  const TCommandResult result = RunInChild([&]() -> std::string {
    TNetnsEnter enter(scratch.Name());
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
      return "capget failed";
    data[0].effective &= ~(1u << CAP_NET_RAW);
    data[0].permitted &= ~(1u << CAP_NET_RAW);
    if (syscall(SYS_capset, &header, data) != 0)
      return "capset failed";
    const int direct = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (direct >= 0) {
      close(direct);
      return "this process still opens raw sockets itself";
    }

    TIdStackLinux stack(HelperPath());
    const TIdStackSocketHandle handle = stack.OpenRawSocket(IPPROTO_ICMP);
    stack.SetSocketTtl(handle, 64);
    const auto echo = Echo();
    stack.SendDatagram(handle, QStringLiteral("127.0.0.1"), 0, echo.data(), static_cast<int>(echo.size()));
    std::array<std::uint8_t, 256> datagram{};
    // The loopback shows the request first, then the reply.
    for (int k = 0; k < 4 && stack.WaitReadable(handle, 3000); ++k) {
      const int n = stack.ReceiveDatagram(handle, datagram.data(), static_cast<int>(datagram.size()));
      if (n >= 28 && datagram[20] == 0) {
        stack.CloseRawSocket(handle);
        return "echo reply";
      }
    }
    return "no echo reply";
  });
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Output, "echo reply");
}

TEST(HelperKernel, AKilledHelperIsReapedAndReplaced) {
  ZDR_SKIP_WITHOUT_LAB();
  TIdRawSocketHelper helper(HelperPath());
  const TGrant first = helper.Request(AF_INET);
  ASSERT_EQ(first.Kind, TGrant::Granted);
  close(first.Fd);
  const pid_t killed = helper.HelperPid();
  ASSERT_EQ(kill(killed, SIGKILL), 0);
  ASSERT_TRUE(WaitEnded(killed, 5000));

  // The sockets it sent ahead may still be taken, at most one request
  // fails, and then a new helper answers.
  int failed = 0;
  TGrant grant;
  for (int k = 0; k < TIdRawSocketHelper::Stock + 2; ++k) {
    grant = helper.Request(AF_INET);
    if (grant.Kind == TGrant::Failed)
      ++failed;
    else if (grant.Kind == TGrant::Granted)
      close(grant.Fd);
  }
  EXPECT_LE(failed, 1);
  EXPECT_EQ(grant.Kind, TGrant::Granted);
  EXPECT_NE(helper.HelperPid(), killed);
  EXPECT_GT(helper.HelperPid(), 0);
  EXPECT_TRUE(IsGone(killed));
}

// The window, busy in a ping that nobody answers (the address lies behind a
// veth pair of its namespace's own, whose far end has no address), is
// killed: its helper, handed to this process (a subreaper), ends by itself
// on the pair's end, with the status of a window gone, and so leaves no
// orphan.
TEST(HelperLifetime, TheHelperEndsWhenTheWindowIsKilled) {
  ZDR_SKIP_WITHOUT_LAB();
  const TScratchDir dir;
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0);
  struct TNoSubreaper {
    ~TNoSubreaper() { prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0); }
  } restore;

  std::vector<std::string> argv{
      "unshare",
      "--net",
      "--",
      "sh",
      "-c",
      "ip link set lo up && ip link add zdr0 type veth peer name zdr1 && ip link set zdr0 up && "
      "ip link set zdr1 up && ip addr add 198.18.0.1/24 dev zdr0 && exec \"$0\" btnPing 198.18.0.2",
      ZDR_WINDOW_DRIVER};
  std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "HOME=" + dir.Path(),
                                       "XDG_RUNTIME_DIR=" + dir.Path()};
  for (char **entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.rfind("PATH=", 0) == 0 || text.rfind("ASAN_OPTIONS=", 0) == 0 || text.rfind("LSAN_OPTIONS=", 0) == 0 ||
        text.rfind("UBSAN_OPTIONS=", 0) == 0)
      environment.push_back(text);
  }
  std::vector<char *> args, env;
  for (auto &text : argv)
    args.push_back(text.data());
  args.push_back(nullptr);
  for (auto &text : environment)
    env.push_back(text.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t window = -1;
  const int rc = posix_spawnp(&window, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(rc, 0);

  const std::string helperProgram = fs::canonical(HelperPath()).string();
  pid_t helper = -1;
  for (int waited = 0; helper < 0 && waited < 30000; waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    helper = ChildRunning(window, helperProgram);
  }
  if (helper < 0) {
    kill(window, SIGKILL);
    waitpid(window, nullptr, 0);
    FAIL() << "the window never started its helper";
  }
  // Well into the first echo's wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(kill(window, SIGKILL), 0);
  ASSERT_EQ(waitpid(window, nullptr, 0), window);

  int status = 0;
  pid_t reaped = 0;
  for (int waited = 0; reaped == 0 && waited < 5000; waited += 5) {
    reaped = waitpid(helper, &status, WNOHANG);
    if (reaped == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (reaped != helper) {
    kill(helper, SIGKILL);
    waitpid(helper, nullptr, 0);
    FAIL() << "the helper outlived its window";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
