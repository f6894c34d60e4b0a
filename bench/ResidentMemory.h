#pragma once

// The resident memory of this process, for the benchmark and for the
// start-up probe linked into the measured programs.

#include <cstdint>

namespace ZdrBench {

// Resident set of this process, in KiB; -1 where /proc does not say.
std::int64_t ResidentKib();

} // namespace ZdrBench
