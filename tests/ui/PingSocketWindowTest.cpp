// The main window run by a user without any privilege, where the network
// namespace admits every group to ICMP echo sockets: each run gives, line for
// line, the run log that root's raw socket gives in the same network (round
// trip times aside). Where the namespace admits nobody, the run ends with the
// "Access denied." lines as before. Where nobody answers, neither path takes
// anything else for an answer.
//
// Each run is a separate process: the window driver, started in the lab's
// client namespace through `ip netns exec` (which also shows it the lab's
// hosts file) on the offscreen platform, as root or through setpriv as uid
// 65534 with no capability at all. Needs root; every test skips without it.

#include "NetnsLab.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace ZdrTest;
namespace fs = std::filesystem;

namespace {

constexpr int Nobody = 65534;

std::string Unavailable() {
  if (std::string why = TNetnsLab::Unavailable(); !why.empty())
    return why;
  try {
    if (RunCommand({"setpriv", "--version"}).Status != 0)
      return "setpriv (util-linux) does not run";
  } catch (const std::exception &e) {
    return std::string("cannot run setpriv: ") + e.what();
  }
  return {};
}

// A directory under /tmp that uid 65534 can reach, with a copy of the window
// driver, a home and a runtime directory for each user the driver runs as,
// and the sanitizer's suppressions where a sanitizer build names some.
class TDriverSandbox {
public:
  TDriverSandbox() {
    char pattern[] = "/tmp/zdr-pingsock-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
      throw std::runtime_error("mkdtemp failed");
    FDir = pattern;
    fs::permissions(FDir, fs::perms(0755));
    fs::copy_file(ZDR_WINDOW_DRIVER, FDir / "window_driver");
    fs::permissions(FDir / "window_driver", fs::perms(0755));
    for (const char *user : {"root", "nobody"}) {
      for (const char *dir : {"home", "runtime"}) {
        const fs::path path = FDir / user / dir;
        fs::create_directories(path);
        fs::permissions(FDir / user, fs::perms(0755));
        fs::permissions(path, fs::perms(0700));
        if (std::string(user) == "nobody" && chown(path.c_str(), Nobody, Nobody) != 0)
          throw std::runtime_error("chown " + path.string() + " failed");
      }
    }
    if (const char *lsan = std::getenv("LSAN_OPTIONS")) {
      FLsanOptions = lsan;
      const std::string key = "suppressions=";
      if (const auto at = FLsanOptions.find(key); at != std::string::npos) {
        const auto end = FLsanOptions.find(':', at);
        const std::string file = FLsanOptions.substr(at + key.size(), end - at - key.size());
        fs::copy_file(file, FDir / "lsan.supp");
        fs::permissions(FDir / "lsan.supp", fs::perms(0644));
        FLsanOptions.replace(at + key.size(), file.size(), (FDir / "lsan.supp").string());
      }
    }
  }
  ~TDriverSandbox() {
    std::error_code ignored;
    fs::remove_all(FDir, ignored);
  }
  TDriverSandbox(const TDriverSandbox &) = delete;
  TDriverSandbox &operator=(const TDriverSandbox &) = delete;

  // The command that runs the driver in a namespace, as root or as uid
  // 65534 stripped of every capability.
  std::vector<std::string> Command(const std::string &ns, bool unprivileged, const std::string &button,
                                   const std::string &address) const {
    const fs::path home = FDir / (unprivileged ? "nobody" : "root");
    std::vector<std::string> argv{"ip",
                                  "netns",
                                  "exec",
                                  ns,
                                  "env",
                                  "QT_QPA_PLATFORM=offscreen",
                                  "HOME=" + (home / "home").string(),
                                  "XDG_RUNTIME_DIR=" + (home / "runtime").string()};
    if (!FLsanOptions.empty())
      argv.push_back("LSAN_OPTIONS=" + FLsanOptions);
    if (unprivileged) {
      const std::string id = std::to_string(Nobody);
      argv.insert(argv.end(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--inh-caps=-all",
                               "--bounding-set=-all"});
    }
    argv.insert(argv.end(), {(FDir / "window_driver").string(), button, address});
    return argv;
  }

private:
  fs::path FDir;
  std::string FLsanOptions;
};

// The run log of one run, round-trip times masked, one line per line.
std::string RunLog(const TDriverSandbox &sandbox, const std::string &ns, bool unprivileged, const std::string &button,
                   const std::string &address) {
  const TCommandResult r = RunCommand(sandbox.Command(ns, unprivileged, button, address));
  if (r.Status != 0)
    throw std::runtime_error("the window driver failed (" + std::to_string(r.Status) + "): " + r.Output);
  QStringList lines;
  for (const QString &line : QString::fromStdString(r.Output).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("log|")))
      lines << line.mid(4);
  }
  QString log = lines.join(QLatin1Char('\n'));
  log.replace(QRegularExpression(QStringLiteral("RTT = \\d+ms")), QStringLiteral("RTT = <n>ms"));
  log.replace(QRegularExpression(QStringLiteral("Min = \\d+ms, Max = \\d+ms, Avg = \\d+ms")),
              QStringLiteral("Min = <n>ms, Max = <n>ms, Avg = <n>ms"));
  return log.toStdString();
}

void Sysctl(const TNetnsLab &lab, const std::string &ns, const std::string &setting) {
  const TCommandResult r = lab.RunIn(ns, {"sysctl", "-q", "-w", setting});
  if (r.Status != 0)
    throw std::runtime_error("sysctl " + setting + ": " + r.Output);
}

std::string Lines(const std::vector<std::string> &lines) {
  std::string text;
  for (const auto &line : lines)
    text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string Replies(int count, const std::string &from) {
  std::string text;
  for (int k = 1; k <= count; ++k)
    text += (k > 1 ? "\n" : "") + ("Reply #" + std::to_string(k) + ": RTT = <n>ms  Bytes = 32  From = " + from);
  return text;
}

} // namespace

// client - r1 - r2 - destination, with names for all of them.
TEST(PingSocketWindow, UnprivilegedRunsMatchTheRawSocket) {
  if (const std::string why = Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  TNetnsLab lab("pingsock", 2);
  lab.AddHost("r1.lab.test", lab.RouterAddress(1));
  lab.AddHost("r2.lab.test", lab.RouterAddress(2));
  lab.AddHost("dest.lab.test", lab.DestinationAddress());
  Sysctl(lab, lab.ClientNs(), "net.ipv4.ping_group_range=0 2147483647");
  const TDriverSandbox sandbox;

  const std::string unrouted = TNetnsLab::UnroutedAddress();
  const std::string r1 = lab.RouterAddress(1) + " (r1.lab.test)";
  const std::string r2 = lab.RouterAddress(2) + " (r2.lab.test)";
  const std::string dest = lab.DestinationAddress() + " (dest.lab.test)";
  const std::string destBracket = "dest.lab.test [" + lab.DestinationAddress() + "]";
  const std::string fullStats = "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)\n"
                                "Approximate Round Trip Times (in milliseconds): "
                                "Min = <n>ms, Max = <n>ms, Avg = <n>ms";
  const struct {
    const char *Name;
    const char *Button;
    std::string Address;
    bool SilentDestination; // the destination ignores echo requests
    std::string Expected;
  } cases[] = {
      {"an unreachable address", "btnPing", unrouted, false,
       Lines({"---------- Beginning Ping for " + unrouted + "  ----------", Replies(4, r1), "", fullStats,
              "---------- End of Ping for " + unrouted + " ----------", ""})},
      {"a ping of the destination", "btnPing", "dest.lab.test", false,
       Lines({"---------- Beginning Ping for " + destBracket + " ----------", Replies(4, dest), "", fullStats,
              "---------- End of Ping for dest.lab.test ----------", ""})},
      {"a trace through both routers", "btnTraceRoute", "dest.lab.test", false,
       Lines({"---------- Beginning Trace Route for " + destBracket + " ----------",
              "Reply #1: RTT = <n>ms  Bytes = 32  From = " + r1, "Reply #2: RTT = <n>ms  Bytes = 32  From = " + r2,
              "Reply #3: RTT = <n>ms  Bytes = 32  From = " + dest,
              "---------- End of Trace Route for dest.lab.test ----------", ""})},
      // Four whole time-outs: 20 seconds.
      {"a silent destination", "btnPing", "dest.lab.test", true,
       Lines({"---------- Beginning Ping for " + destBracket + " ----------", Replies(4, "0.0.0.0 (No Response)"), "",
              "Packets: Sent = 4, Received = 0, Lost = 4 (100% loss)",
              "---------- End of Ping for dest.lab.test ----------", ""})},
  };

  // All runs on the raw socket first, then all on the echo socket: r1 sends
  // its unreachable messages at most five in a burst, then one a second, and
  // the silent run puts 20 seconds between the two runs that ask for them.
  std::vector<std::string> logs[2];
  for (const bool unprivileged : {false, true}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (unprivileged ? ", echo socket" : ", raw socket"));
      Sysctl(lab, lab.DestinationNs(),
             c.SilentDestination ? "net.ipv4.icmp_echo_ignore_all=1" : "net.ipv4.icmp_echo_ignore_all=0");
      logs[unprivileged].push_back(RunLog(sandbox, lab.ClientNs(), unprivileged, c.Button, c.Address));
    }
  }

  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].Name);
    EXPECT_EQ(logs[0][k], cases[k].Expected) << "the raw socket's run";
    EXPECT_EQ(logs[1][k], logs[0][k]) << "the echo socket's run against the raw socket's";
  }
}

// Both paths at once in one network, so the slow runs are paid once and
// each client meets the other's traffic: a ping of 127.0.0.1 where the
// kernel ignores echo requests (the raw socket still sees its own request
// pass through loopback), then a trace whose first router stays silent.
TEST(PingSocketWindow, SilentLoopbackAndSilentRouterOnBothPathsAtOnce) {
  if (const std::string why = Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  if (const std::string why = TNetnsLab::FilterUnavailable(); !why.empty())
    GTEST_SKIP() << why;
  TNetnsLab lab("pingsock", 2);
  lab.AddHost("r2.lab.test", lab.RouterAddress(2));
  lab.AddHost("dest.lab.test", lab.DestinationAddress());
  lab.DropTimeExceeded(1);
  Sysctl(lab, lab.ClientNs(), "net.ipv4.ping_group_range=0 2147483647");
  Sysctl(lab, lab.ClientNs(), "net.ipv4.icmp_echo_ignore_all=1");
  const TDriverSandbox sandbox;

  const std::string expectedPing = Lines(
      {"---------- Beginning Ping for 127.0.0.1  ----------", Replies(4, "0.0.0.0 (No Response)"), "",
       "Packets: Sent = 4, Received = 0, Lost = 4 (100% loss)", "---------- End of Ping for 127.0.0.1 ----------", ""});
  const std::string expectedTrace =
      Lines({"---------- Beginning Trace Route for dest.lab.test [" + lab.DestinationAddress() + "] ----------",
             "Reply #1: RTT = <n>ms  Bytes = 32  From = 0.0.0.0 (No Response)",
             "Reply #2: RTT = <n>ms  Bytes = 32  From = " + lab.RouterAddress(2) + " (r2.lab.test)",
             "Reply #3: RTT = <n>ms  Bytes = 32  From = " + lab.DestinationAddress() + " (dest.lab.test)",
             "---------- End of Trace Route for dest.lab.test ----------", ""});

  // Each path's two runs in a child of its own, the two children at once.
  const std::string ns = lab.ClientNs();
  std::unique_ptr<TForkedChild> runs[2];
  for (const bool unprivileged : {false, true}) {
    runs[unprivileged] = std::make_unique<TForkedChild>([&, unprivileged](const TForkedChild::TReady &ready) {
      ready();
      return RunLog(sandbox, ns, unprivileged, "btnPing", "127.0.0.1") + "\n=====\n" +
             RunLog(sandbox, ns, unprivileged, "btnTraceRoute", "dest.lab.test");
    });
  }
  const std::string expected = expectedPing + "\n=====\n" + expectedTrace;
  for (const bool unprivileged : {false, true}) {
    SCOPED_TRACE(unprivileged ? "echo socket" : "raw socket");
    const TCommandResult r = runs[unprivileged]->Finish(120000);
    ASSERT_EQ(r.Status, 0) << r.Output;
    EXPECT_EQ(r.Output, expected);
  }
}

TEST(PingSocketWindow, WithoutEchoSocketsAccessIsDeniedAsBefore) {
  if (const std::string why = Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  TNetnsLab lab("pingsock", 0);
  Sysctl(lab, lab.ClientNs(), "net.ipv4.ping_group_range=1 0");
  const TDriverSandbox sandbox;

  const std::string destination = lab.DestinationAddress();
  EXPECT_EQ(RunLog(sandbox, lab.ClientNs(), true, "btnPing", destination),
            Lines({"---------- Beginning Ping for " + destination + "  ----------",
                   "Socket Error during PING operation: Socket Error # 10013", "Access denied.",
                   "---------- Ping Ended Due to Errors ----------", ""}));
}
