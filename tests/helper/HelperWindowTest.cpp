// The window and its prober as a user meets them: the window (the window
// driver) run as uid 65534 in a namespace of its own, from a folder laid out
// as the install lays it out, beside a copy of the prober with its file
// capability. Where the kernel admits the user to echo sockets, a ping and
// a trace start no prober and own no raw socket; where it does not, the
// prober starts at the first echo, and ends by itself when the window is
// killed.

#include "HelperSupport.h"

#include "NetnsLab.h"
#include "Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

using namespace ZdrHelperTest;
using namespace ZdrTest;
namespace fs = std::filesystem;

extern char **environ;

namespace {

constexpr const char *Nobody = "65534";

// The window driver and a prober with cap_net_raw, laid out as installed:
// bin/ and libexec/zeruzodevororaz/. Empty Prober when file capabilities
// cannot be set here.
struct TInstalledLayout {
  TScratchDir Dir;
  std::string Window;
  std::string Prober;
  std::string Home;

  TInstalledLayout() {
    fs::create_directories(Dir.Path() + "/bin");
    fs::create_directories(Dir.Path() + "/libexec/zeruzodevororaz");
    Window = Dir.Path() + "/bin/zdr_window_driver";
    fs::copy_file(ZDR_WINDOW_DRIVER, Window);
    fs::permissions(Window, fs::perms(0755));
    const std::string prober = Dir.Path() + "/libexec/zeruzodevororaz/zeruzodevororaz-icmp-helper";
    fs::copy_file(HelperPath(), prober);
    fs::permissions(prober, fs::perms(0755));
    if (RunCommand({"setcap", "cap_net_raw+ep", prober}).Status == 0)
      Prober = prober;
    Home = Dir.Path() + "/home";
    fs::create_directories(Home);
    fs::permissions(Home, fs::perms(0777));
  }
};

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

// The raw sockets of uid 65534 in the namespace of pid, as
// /proc/<pid>/net/raw{,6} list them: their inodes.
std::vector<std::string> RawSocketsOfNobody(pid_t pid) {
  std::vector<std::string> inodes;
  for (const char *table : {"raw", "raw6"}) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/net/" + table);
    std::string line;
    std::getline(file, line); // the heading
    while (std::getline(file, line)) {
      std::istringstream fields(line);
      std::vector<std::string> field(std::istream_iterator<std::string>(fields), {});
      if (field.size() > 9 && field[7] == Nobody)
        inodes.push_back(field[9]);
    }
  }
  return inodes;
}

// How many of those the process pid itself holds.
int HeldBy(pid_t pid, const std::vector<std::string> &inodes) {
  int held = 0;
  std::error_code error;
  for (const auto &entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code unreadable;
    const std::string target = fs::read_symlink(entry.path(), unreadable).string();
    for (const std::string &inode : inodes)
      held += target == "socket:[" + inode + "]";
  }
  return held;
}

// Starts the window in a namespace of its own (or in the one that enter
// puts it in) as uid 65534, after setup (shell commands run as root in that
// namespace); its output to out.
pid_t StartWindow(const TInstalledLayout &layout, const std::string &setup, const std::vector<std::string> &runs,
                  const std::string &out, std::vector<std::string> enter = {"unshare", "--net", "--"}) {
  std::vector<std::string> argv = std::move(enter);
  for (const std::string &arg : {std::string("sh"), std::string("-c"),
                                 "ip link set lo up && " + setup + " && exec setpriv --reuid=" + Nobody +
                                     " --regid=" + Nobody + " --clear-groups \"$@\"",
                                 std::string("window"), layout.Window})
    argv.push_back(arg);
  argv.insert(argv.end(), runs.begin(), runs.end());
  std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "HOME=" + layout.Home,
                                       "XDG_RUNTIME_DIR=" + layout.Home};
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
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t window = -1;
  const int rc = posix_spawnp(&window, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? window : -1;
}

struct TWatched {
  bool ProberStarted = false;
  int MostRawSockets = 0;   // of the user, in the namespace
  int MostHeldByWindow = 0; // of those, in the window's own hands
  int Status = -1;
};

// Watches the window until it ends: its prober, the raw sockets of its user.
TWatched Watch(pid_t window, const std::string &prober) {
  TWatched watched;
  for (int waited = 0; waited < 120000; waited += 5) {
    watched.ProberStarted = watched.ProberStarted || ChildRunning(window, prober) > 0;
    const auto raw = RawSocketsOfNobody(window);
    watched.MostRawSockets = std::max(watched.MostRawSockets, static_cast<int>(raw.size()));
    watched.MostHeldByWindow = std::max(watched.MostHeldByWindow, HeldBy(window, raw));
    int status = 0;
    if (waitpid(window, &status, WNOHANG) == window) {
      watched.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return watched;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(window, SIGKILL);
  waitpid(window, nullptr, 0);
  return watched;
}

int Count(const std::string &text, const std::string &what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

#define SKIP_WITHOUT_LAYOUT(layout)                                                                                    \
  do {                                                                                                                 \
    if (const std::string why = TNetnsLab::Unavailable(); !why.empty())                                                \
      GTEST_SKIP() << why;                                                                                             \
    if ((layout).Prober.empty())                                                                                       \
      GTEST_SKIP() << "cannot set a file capability under /tmp";                                                       \
  } while (0)

} // namespace

TEST(HelperWindow, WhereEchoSocketsAreAllowedNoProberStartsAndNoRawSocketIsOwned) {
  const TInstalledLayout layout;
  SKIP_WITHOUT_LAYOUT(layout);
  const std::string out = layout.Dir.Path() + "/out";
  const pid_t window = StartWindow(layout, "sysctl -q -w net.ipv4.ping_group_range='0 2147483647'",
                                   {"btnPing", "127.0.0.1", "btnTraceRoute", "127.0.0.1", "btnPing", "::1"}, out);
  ASSERT_GT(window, 0);
  const TWatched watched = Watch(window, fs::canonical(layout.Prober).string());
  EXPECT_EQ(watched.Status, 0);
  EXPECT_FALSE(watched.ProberStarted);
  EXPECT_EQ(watched.MostRawSockets, 0);
  const std::string log = layout.Dir.Read("out");
  EXPECT_EQ(Count(log, "From = 127.0.0.1"), 5) << log;
  EXPECT_EQ(Count(log, "From = ::1"), 4) << log;
}

TEST(HelperWindow, WhereTheyAreNotTheProberStartsAtTheFirstEcho) {
  const TInstalledLayout layout;
  SKIP_WITHOUT_LAYOUT(layout);
  const std::string out = layout.Dir.Path() + "/out";
  const pid_t window = StartWindow(layout, "sysctl -q -w net.ipv4.ping_group_range='1 0'",
                                   {"btnPing", "127.0.0.1", "btnPing", "::1"}, out);
  ASSERT_GT(window, 0);
  const TWatched watched = Watch(window, fs::canonical(layout.Prober).string());
  EXPECT_EQ(watched.Status, 0);
  EXPECT_TRUE(watched.ProberStarted);
  EXPECT_EQ(watched.MostHeldByWindow, 0) << "the window held a raw socket";
  const std::string log = layout.Dir.Read("out");
  EXPECT_EQ(Count(log, "From = 127.0.0.1"), 4) << log;
  EXPECT_EQ(Count(log, "From = ::1"), 4) << log;
}

// A trace to a host that ignores echoes, two routers away, through the
// prober: the hops beyond the routers wait side by side, up to 98 probes at
// once, and every line comes in hop order.
TEST(HelperWindow, TraceThroughTheProberKeepsItsHopsInFlight) {
  const TInstalledLayout layout;
  SKIP_WITHOUT_LAYOUT(layout);
  TNetnsLab lab("helper", 2);
  lab.RunIn(lab.DestinationNs(), {"sysctl", "-q", "-w", "net.ipv4.icmp_echo_ignore_all=1"});
  lab.AddHost("r1.lab.test", lab.RouterAddress(1));
  lab.AddHost("r2.lab.test", lab.RouterAddress(2));
  const std::string out = layout.Dir.Path() + "/out";
  const auto start = std::chrono::steady_clock::now();
  const pid_t window =
      StartWindow(layout, "sysctl -q -w net.ipv4.ping_group_range='1 0'", {"btnTraceRoute", lab.DestinationAddress()},
                  out, {"ip", "netns", "exec", lab.ClientNs()});
  ASSERT_GT(window, 0);
  const TWatched watched = Watch(window, fs::canonical(layout.Prober).string());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("trace of 100 hops through the prober: %.2f s\n", took.count());
  EXPECT_EQ(watched.Status, 0);
  EXPECT_TRUE(watched.ProberStarted);
  EXPECT_EQ(watched.MostHeldByWindow, 0) << "the window held a raw socket";
  const std::string log = layout.Dir.Read("out");
  EXPECT_NE(log.find("From = " + lab.RouterAddress(1) + " (r1.lab.test)"), std::string::npos) << log;
  EXPECT_NE(log.find("From = " + lab.RouterAddress(2) + " (r2.lab.test)"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "From = 0.0.0.0 (No Response)"), 98) << log;
  std::size_t at = 0;
  for (int hop = 1; hop <= 100; ++hop) {
    at = log.find("Reply #" + std::to_string(hop) + ": ", at);
    ASSERT_NE(at, std::string::npos) << "hop " << hop << " missing or out of order\n" << log;
  }
  EXPECT_NE(log.find("---------- End of Trace Route for " + lab.DestinationAddress() + " ----------", at),
            std::string::npos)
      << log;
}

// The window, busy in a ping that nobody answers, is killed: its prober,
// handed to this process (a subreaper), ends by itself on the pair's end,
// with the status of a window gone, and so leaves no orphan.
TEST(HelperWindow, TheProberEndsWhenTheWindowIsKilled) {
  const TInstalledLayout layout;
  SKIP_WITHOUT_LAYOUT(layout);
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0);
  struct TNoSubreaper {
    ~TNoSubreaper() { prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0); }
  } restore;
  const pid_t window = StartWindow(layout,
                                   "ip link add zdr0 type veth peer name zdr1 && ip addr add 198.18.0.1/24 dev zdr0 && "
                                   "ip link set zdr0 up && ip link set zdr1 up",
                                   {"btnPing", "198.18.0.2"}, layout.Dir.Path() + "/out");
  ASSERT_GT(window, 0);
  const std::string program = fs::canonical(layout.Prober).string();
  pid_t prober = -1;
  for (int waited = 0; prober < 0 && waited < 30000; waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    prober = ChildRunning(window, program);
  }
  if (prober < 0) {
    kill(window, SIGKILL);
    waitpid(window, nullptr, 0);
    FAIL() << "the window never started its prober";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(kill(window, SIGKILL), 0);
  ASSERT_EQ(waitpid(window, nullptr, 0), window);

  int status = 0;
  pid_t reaped = 0;
  for (int waited = 0; reaped == 0 && waited < 5000; waited += 5) {
    reaped = waitpid(prober, &status, WNOHANG);
    if (reaped == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (reaped != prober) {
    kill(prober, SIGKILL);
    waitpid(prober, nullptr, 0);
    FAIL() << "the prober outlived its window";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
