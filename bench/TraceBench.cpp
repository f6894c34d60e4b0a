// Traces and pings in a namespace lab with their echoes in flight, and with
// reverse names that take their time: the trace to a host that never
// answers against one echo's time-out, the echoes sent beyond a
// destination that answered, and what slow names add to a run against the
// same run with names from the hosts file.

#include "BenchSupport.h"
#include "LabRuns.h"

#include <algorithm>
#include <string>

namespace ZdrBench {
namespace {

using ZdrTest::RunInLab;
using ZdrTest::TLabRun;
using ZdrTest::TLabRunRequest;
using ZdrTest::TNetnsLab;

// Each measure here lasts seconds: a few repetitions are enough.
int LabReps(const TOptions &options) { return std::clamp(options.Reps, 1, 3); }

// How long a reverse name takes at the slow name server.
constexpr int kNameDelayMs = 1000;

// Makes the destination ignore echoes, then times a whole trace to it against one echo, which
// waits out a single time-out.
void SilentHost(TTable &table, const TOptions &options) {
  TNetnsLab lab("bench", 2);
  lab.RunIn(lab.DestinationNs(), {"sysctl", "-q", "-w", "net.ipv4.icmp_echo_ignore_all=1"});
  lab.AddHost("r1.lab.test", lab.RouterAddress(1));
  lab.AddHost("r2.lab.test", lab.RouterAddress(2));
  std::vector<double> trace, echo, ratios;
  int lines = 0;
  // LabReps keeps this between one and three repetitions.
  for (int rep = 0; rep < LabReps(options); ++rep) {
    const TLabRun run = RunInLab(lab, {TLabRunRequest::Trace, lab.DestinationAddress(), {}, -1});
    const TLabRun one = RunInLab(lab, {TLabRunRequest::OneEcho, lab.DestinationAddress(), {}, -1});
    trace.push_back(run.Seconds);
    echo.push_back(one.Seconds);
    // Paired within a repetition: the trace's seconds over the single echo's.
    ratios.push_back(run.Seconds / one.Seconds);
    // A prefix test counts log lines opening with Reply #; only the last repetition's count
    // reaches the note.
    lines = static_cast<int>(std::count_if(run.Log.begin(), run.Log.end(),
                                           [](const std::string &line) { return line.rfind("Reply #", 0) == 0; }));
  }
  const double seconds = Median(trace);
  // The verdict uses the median seconds against 12, not the ratio.
  table.Add({"6a", "Trace of 100 hops to a host that never answers, s", Fixed(seconds, 2),
             Fixed(Median(echo), 2) + " (one echo's time-out)", Fixed(Median(ratios), 2) + "x", "<= 12 s (2.4x)",
             Verdict(seconds <= 12.0)});
  table.Note("Item 6a: " + std::to_string(lines) +
             " reply lines; one hop at a time took 100 such time-outs less "
             "the two routers' answers (about 490 s).");
}

// Counts the echoes a trace sends past the destination; three reach it, so EchoesSent 5 gives 2
// beyond, within the target.
void DestinationAtHop3(TTable &table, const TOptions &options) {
  TNetnsLab lab("bench", 2);
  std::vector<double> beyond, seconds;
  // Three times the lab repetitions, as each trace here is short.
  for (int rep = 0; rep < LabReps(options) * 3; ++rep) {
    const TLabRun run = RunInLab(lab, {TLabRunRequest::Trace, lab.DestinationAddress(), {}, -1});
    beyond.push_back(run.EchoesSent - 3);
    // Seconds to milliseconds, for the note only.
    seconds.push_back(run.Seconds * 1000);
  }
  const double extra = Median(beyond);
  table.Add({"6b", "Trace to a destination at hop 3: echoes sent beyond it", Fixed(extra, 0), "0",
             "+" + Fixed(extra, 0), "<= 2", Verdict(extra <= 2)});
  table.Note("Item 6b: the trace took " + Fixed(Median(seconds), 1) + " ms (median).");
}

void SlowNames(TTable &table, const TOptions &options) {
  TNetnsLab lab("bench", 3);
  lab.UseNameServer("127.0.0.1");
  // The four addresses a ping or trace here can meet, each with its reverse name.
  const std::map<std::string, std::string> names{{lab.RouterAddress(1), "r1.lab.test"},
                                                 {lab.RouterAddress(2), "r2.lab.test"},
                                                 {lab.RouterAddress(3), "r3.lab.test"},
                                                 {lab.DestinationAddress(), "dest.lab.test"}};
  struct TMeasure {
    const char *Item;
    const char *What;
    TLabRunRequest::TKind Kind;
    std::string Address;
  };
  const TMeasure measures[] = {
      {"6c", "Ping of a router, names taking 1 s: added s", TLabRunRequest::Ping, lab.RouterAddress(1)},
      {"6d", "Trace through 3 named routers, names taking 1 s: added s", TLabRunRequest::Trace,
       lab.DestinationAddress()},
  };
  // 6c pings the first router; 6d traces to the destination through all three routers.
  for (const TMeasure &measure : measures) {
    std::vector<double> slow, fast, added;
    for (int rep = 0; rep < LabReps(options); ++rep) {
      const TLabRun withSlow = RunInLab(lab, {measure.Kind, measure.Address, names, kNameDelayMs});
      const TLabRun withFast = RunInLab(lab, {measure.Kind, measure.Address, names, 0});
      slow.push_back(withSlow.Seconds);
      fast.push_back(withFast.Seconds);
      // Extra seconds per name delay D: slow 3.4 s and fast 1.2 s with D of 1 s give 2.2 D.
      added.push_back((withSlow.Seconds - withFast.Seconds) / (kNameDelayMs / 1000.0));
    }
    // Passes when the median added time stays within 1.3 delays.
    const double ratio = Median(added);
    table.Add({measure.Item, measure.What, Fixed(Median(slow), 2), Fixed(Median(fast), 2) + " (instant names)",
               Fixed(ratio, 2) + " D", "<= 1.3 D", Verdict(ratio <= 1.3)});
  }
}

} // namespace

void BenchTraces(TTable &table, const TOptions &options) {
  // Without root the item is skipped with a note rather than failing.
  if (!ZdrTest::IsRoot()) {
    table.Note("Item 6 skipped: the lab's namespaces and raw sockets need root.");
    return;
  }
  // A non-empty reason from the lab means it cannot be built here.
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty()) {
    table.Note("Item 6 skipped: " + why + ".");
    return;
  }
  // Each measure builds its own lab, in this order.
  SilentHost(table, options);
  DestinationAtHop3(table, options);
  SlowNames(table, options);
}

} // namespace ZdrBench
