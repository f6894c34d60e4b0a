/*
 * Reads the clocks and allocator counters the benchmarks time and weigh with, reduces repeated
 * readings to a median, and renders the result table: rows in the order they were added, then the
 * notes as a list.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <sstream>

namespace ZdrBench {

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Seconds are scaled in 64 bits, so 3 s and 5 ns give 3000000005.
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

std::int64_t ProcessCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

std::int64_t HeapInUseBytes() {
  const struct mallinfo2 info = mallinfo2();
  // Counts small chunks in use plus bytes held in separately mapped blocks.
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

double Median(std::vector<double> values) {
  if (values.empty())
    return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // An even count averages the two middle values: {1,4,2,9} sorts to {1,2,4,9} and gives 3.
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string TTable::Render() const {
  std::ostringstream out;
  out << "| # | Measure | Ours | Baseline | Ratio | Target | |\n";
  out << "|---|---|---:|---:|---:|---|---|\n";
  for (const TRow &row : FRows)
    out << "| " << row.Item << " | " << row.What << " | " << row.Ours << " | " << row.Baseline << " | " << row.Ratio
        << " | " << row.Target << " | " << row.Verdict << " |\n";
  if (!FNotes.empty()) {
    out << "\n";
    for (const std::string &note : FNotes)
      out << "- " << note << "\n";
  }
  return out.str();
}

} // namespace ZdrBench
