#pragma once

#include <cstdint>
#include <functional>

// The millisecond clock behind CurrentTicks. Production reads CLOCK_MONOTONIC;
// the simulated network installs its own virtual clock so round-trip times are
// exact in tests. Pass an empty function to restore the system clock.
namespace IdTicks {

using TTickSource = std::function<std::uint64_t()>;

void SetTickSource(TTickSource source);
std::uint64_t ReadMilliseconds();

} // namespace IdTicks
