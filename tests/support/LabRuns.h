#pragma once

// A ping or trace-route run on the real socket services inside a lab's
// client namespace, without a window: what it wrote, how long it took on
// the wall clock and how many echoes it sent. Reverse names can come from
// a slow name server of the run's own (TSlowNameServer). Shared by the
// kernel tests of the runs and the benchmarks.

#include "NetnsLab.h"

#include <map>
#include <string>
#include <vector>

namespace ZdrTest {

struct TLabRun {
  std::vector<std::string> Log;
  double Seconds = 0;
  int EchoesSent = 0;
  int NameQuestions = 0; // questions the name server got
};

struct TLabRunRequest {
  enum TKind { Trace, Ping, OneEcho }; // OneEcho: a single echo of the client, no run
  TKind Kind = Trace;
  std::string Address;
  // With a name server: its table (address -> name) and its delay. The lab
  // must have UseNameServer("127.0.0.1").
  std::map<std::string, std::string> Names;
  int NameDelayMs = -1; // -1: no name server
};

// Throws std::runtime_error when the child fails.
TLabRun RunInLab(const TNetnsLab &lab, const TLabRunRequest &request);

} // namespace ZdrTest
