// Start-up and idle memory of the program against a bare Qt main window
// program, both started as new processes on the offscreen platform.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Passed to the children, so the QT_QPA_PLATFORM set in BenchStartup reaches them.
extern char **environ;

namespace ZdrBench {
namespace {

// Figures of one start: milliseconds from just before the spawn to the first shown window, and
// idle resident KiB.
struct TStart {
  double ShownMs = 0;
  double IdleRssKib = 0;
};

// Starts the program, reads what its probe reports and waits for its end.
// The start time is taken just before the process is made, so loading the
// program and its libraries counts.
TStart Start(const std::string &program) {
  int out[2];
  // Close-on-exec keeps both ends out of the child, which gets only the dup2 copy of the write end
  // as standard output.
  if (pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  char *argv[] = {const_cast<char *>(program.c_str()), nullptr};

  const std::int64_t start = MonotonicNs();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Left open here, the write end would keep read from ever seeing end of file.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
  }

  std::string text;
  // After 30 s the child is killed and whatever it printed is parsed.
  const std::int64_t deadline = start + 30'000'000'000;
  for (;;) {
    const std::int64_t left = (deadline - MonotonicNs()) / 1'000'000;
    if (left <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    pollfd entry{out[0], POLLIN, 0};
    // A time-out or interruption loops back to recompute the time left.
    if (poll(&entry, 1, static_cast<int>(left)) <= 0)
      continue;
    char buffer[512];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0)
      break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  // Reaps the child, retrying on signal interruption.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }

  std::istringstream lines(text);
  std::string key;
  long long value = 0;
  long long shown = -1, rss = -1;
  // Reads key and number pairs until one fails; unknown keys are skipped, a repeated key keeps its
  // last value.
  while (lines >> key >> value) {
    if (key == "first-shown-ns")
      shown = value;
    else if (key == "idle-rss-kib")
      rss = value;
  }
  if (shown < 0 || rss < 0)
    throw std::runtime_error(program + " reported no first shown window: " + text);
  // Both readings must come from the same monotonic clock: start 2,000,000,000 ns and shown
  // 2,350,000,000 ns give 350.0 ms.
  return {double(shown - start) / 1e6, double(rss)};
}

} // namespace

void BenchStartup(TTable &table, const TOptions &options) {
  const std::string folder = QCoreApplication::applicationDirPath().toStdString();
  const std::string ours = folder + "/zdr_bench_startup_program";
  const std::string bare = folder + "/zdr_bench_startup_bare";
  const std::string text = folder + "/zdr_bench_startup_bare_text";
  // Set before any spawn, so every child draws offscreen.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);

  // One start of each before the timed repetitions; the figures are dropped.
  Start(ours);
  Start(bare);
  Start(text);
  std::vector<double> oursMs, bareMs, timeRatios, oursKib, bareKib, memoryRatios, textRatios, textMemoryRatios;
  // Twice Reps repetitions, the order reversed every other one so no program always starts first;
  // with Reps 5, each order runs five times.
  for (int rep = 0; rep < options.Reps * 2; ++rep) {
    TStart a, b, c;
    if (rep % 2 == 0) {
      a = Start(ours);
      b = Start(bare);
      c = Start(text);
    } else {
      c = Start(text);
      b = Start(bare);
      a = Start(ours);
    }
    // Ratios are taken within a repetition and then their median, not a ratio of medians.
    textRatios.push_back(a.ShownMs / c.ShownMs);
    textMemoryRatios.push_back(a.IdleRssKib / c.IdleRssKib);
    oursMs.push_back(a.ShownMs);
    bareMs.push_back(b.ShownMs);
    timeRatios.push_back(a.ShownMs / b.ShownMs);
    oursKib.push_back(a.IdleRssKib);
    bareKib.push_back(b.IdleRssKib);
    memoryRatios.push_back(a.IdleRssKib / b.IdleRssKib);
  }
  const double timeRatio = Median(timeRatios);
  const double memoryRatio = Median(memoryRatios);
  table.Add({"5", "Start to first shown main window, ms", Fixed(Median(oursMs), 1),
             Fixed(Median(bareMs), 1) + " (bare QMainWindow)", Fixed(timeRatio, 2) + "x", "<= 1.3x",
             Verdict(timeRatio <= 1.3)});
  // KiB over 1024 gives MiB: 40960 KiB shows as 40.0.
  table.Add({"5", "Resident memory when idle, MiB", Fixed(Median(oursKib) / 1024, 1),
             Fixed(Median(bareKib) / 1024, 1) + " (bare QMainWindow)", Fixed(memoryRatio, 2) + "x", "<= 1.3x",
             Verdict(memoryRatio <= 1.3)});
  table.Add({"5", "The same two against a bare QMainWindow showing one line of text (fonts loaded)", "", "",
             Fixed(Median(textRatios), 2) + "x time, " + Fixed(Median(textMemoryRatios), 2) + "x memory", "", ""});
}

} // namespace ZdrBench
