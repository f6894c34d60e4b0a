#pragma once

#include <cstdint>
#include <functional>

// The millisecond clock. CurrentTicks reads it through ReadMilliseconds, which
// tests may point at a virtual clock so that round-trip times come out
// exact; the socket services time their own waits on the system clock.
namespace IdTicks {

using TTickSource = std::function<std::uint64_t()>;

// Pass an empty function to restore the system clock.
void SetTickSource(TTickSource source);
std::uint64_t ReadMilliseconds();

// CLOCK_MONOTONIC in milliseconds, whatever source is installed.
std::uint64_t SystemMilliseconds();

} // namespace IdTicks
