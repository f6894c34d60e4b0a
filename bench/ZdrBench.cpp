// The benchmarks: the echo path, a whole ping run, the run log as it
// grows, saving it, start-up, and traces and pings in a namespace lab.
// Each figure is a ratio against a baseline measured in the same run; the
// result is a table on standard output. A figure past its target is
// reported, never a failure.
//
//   zdr_bench [--reps N] [--items 1,2,3,4,5,6,7]

#include "BenchSupport.h"
#include "NetnsLab.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

using namespace ZdrBench;

namespace {

std::string FirstLineWith(const char *path, const std::string &key) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind(key, 0) == 0) {
      const auto colon = line.find(':');
      return colon == std::string::npos ? line : line.substr(line.find_first_not_of(" \t", colon + 1));
    }
  }
  return "unknown";
}

std::string Machine() {
  std::ifstream version("/proc/sys/kernel/osrelease");
  std::string kernel;
  std::getline(version, kernel);
  std::ifstream loadFile("/proc/loadavg");
  std::string load;
  std::getline(loadFile, load);
  std::ostringstream out;
  out << "nproc " << std::thread::hardware_concurrency() << ", CPU " << FirstLineWith("/proc/cpuinfo", "model name")
      << ", kernel " << kernel << ", load average " << load.substr(0, load.find(' ', load.find(' ') + 1));
  return out.str();
}

// The reverse lookup of 127.0.0.1 stays on the machine when the hosts file
// names it.
bool HostsFileNamesLoopback() {
  std::ifstream hosts("/etc/hosts");
  std::string address;
  std::string line;
  while (std::getline(hosts, line)) {
    std::istringstream words(line);
    if (words >> address && address == "127.0.0.1")
      return true;
  }
  return false;
}

void Run(TTable &table, const char *item, const std::function<void()> &bench) {
  std::fprintf(stderr, "zdr_bench: item %s...\n", item);
  try {
    bench();
  } catch (const std::exception &error) {
    table.Note(std::string("Item ") + item + " could not be measured: " + error.what());
  }
}

} // namespace

int main(int argc, char **argv) {
  TOptions options;
  std::set<int> items = {1, 2, 3, 4, 5, 6, 7};
  for (int k = 1; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--reps") && k + 1 < argc) {
      options.Reps = std::max(1, std::atoi(argv[++k]));
    } else if (!std::strcmp(argv[k], "--items") && k + 1 < argc) {
      items.clear();
      std::istringstream list(argv[++k]);
      std::string one;
      while (std::getline(list, one, ','))
        items.insert(std::atoi(one.c_str()));
    } else {
      std::fprintf(stderr, "usage: %s [--reps N] [--items 1,2,3,4,5,6,7]\n", argv[0]);
      return 2;
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const std::string before = Machine();

  TTable table;
  if (items.count(1) || items.count(2)) {
    // Echoes go to 127.0.0.1 in a namespace of this run's own, where no
    // other program's raw socket sees them and a name lookup that misses
    // the hosts file finds no way out.
    std::unique_ptr<ZdrTest::TScratchNetns> scratch;
    std::unique_ptr<ZdrTest::TNetnsEnter> inside;
    std::string skip;
    if (!ZdrTest::IsRoot()) {
      skip = "a raw socket needs root";
    } else if (ZdrTest::TNetnsLab::Unavailable().empty()) {
      try {
        scratch = std::make_unique<ZdrTest::TScratchNetns>("bench");
        inside = std::make_unique<ZdrTest::TNetnsEnter>(scratch->Name());
      } catch (const std::exception &error) {
        scratch.reset();
        if (!HostsFileNamesLoopback())
          skip = std::string("no namespace of its own (") + error.what() + ") and 127.0.0.1 is not in /etc/hosts";
      }
    } else if (!HostsFileNamesLoopback()) {
      skip = "no namespace of its own and 127.0.0.1 is not in /etc/hosts";
    }
    if (!skip.empty()) {
      table.Note("Items 1 and 2 skipped: " + skip + ".");
    } else {
      if (items.count(1))
        Run(table, "1", [&] { BenchEchoes(table, options); });
      if (items.count(1))
        Run(table, "1b/1c", [&] { BenchEchoPaths(table, options); });
      if (items.count(2))
        Run(table, "2", [&] { BenchPingRun(table, options); });
    }
  }
  if (items.count(3))
    Run(table, "3", [&] { BenchRunLog(table, options); });
  if (items.count(4))
    Run(table, "4", [&] { BenchSaveLog(table, options); });
  if (items.count(5))
    Run(table, "5", [&] { BenchStartup(table, options); });
  if (items.count(6))
    Run(table, "6", [&] { BenchTraces(table, options); });
  if (items.count(7))
    Run(table, "7", [&] { BenchChart(table, options); });

  std::printf("Machine: %s\n", before.c_str());
  std::printf("Medians of %d repetitions (more for the short measures); ratios are ours / baseline, "
              "paired within each repetition.\n\n%s",
              options.Reps, table.Render().c_str());
  return 0;
}
