#pragma once

#include <sys/socket.h>

// Clocks, memory readings and the result table shared by the benchmarks.
// Every figure is set against a baseline measured in the same run, so the
// load of a shared machine falls on both sides of a ratio.

#include "ResidentMemory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZdrBench {

std::int64_t MonotonicNs();
// CPU time of the whole process, every thread included.
std::int64_t ProcessCpuNs();
// Bytes the allocator has handed out and not yet got back.
std::int64_t HeapInUseBytes();

double Median(std::vector<double> values);
std::string Fixed(double value, int decimals);

// One line of the result table. Verdict is informative only: a benchmark
// never fails on a number.
struct TRow {
  std::string Item;
  std::string What;
  std::string Ours;
  std::string Baseline;
  std::string Ratio;
  std::string Target;
  std::string Verdict;
};

class TTable {
public:
  void Add(TRow row) { FRows.push_back(std::move(row)); }
  void Note(std::string text) { FNotes.push_back(std::move(text)); }
  // A Markdown table, then the notes.
  std::string Render() const;

private:
  std::vector<TRow> FRows;
  std::vector<std::string> FNotes;
};

inline std::string Verdict(bool met) { return met ? "met" : "MISSED"; }

// How many times each measurement is repeated (medians are reported).
struct TOptions {
  int Reps = 7;
};

void BenchChart(TTable &table, const TOptions &options);
void BenchEchoes(TTable &table, const TOptions &options);
void BenchEchoPaths(TTable &table, const TOptions &options);
void BenchPingRun(TTable &table, const TOptions &options);
void BenchRunLog(TTable &table, const TOptions &options);
void BenchSaveLog(TTable &table, const TOptions &options);
void BenchStartup(TTable &table, const TOptions &options);
void BenchTraces(TTable &table, const TOptions &options);

// Shared by the echo and ping-run benchmarks: `count` echoes to 127.0.0.1
// through the same system calls as one echo of ours, with nothing between.
// Throws std::runtime_error when a call fails.
void MinimalEchoes(int count, int socketType = SOCK_RAW);

} // namespace ZdrBench
