#include "sockets/IdTicks.h"

#include <ctime>
#include <mutex>

namespace IdTicks {
namespace {

std::mutex GTickLock;
TTickSource GTickSource;

} // namespace

std::uint64_t SystemMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

void SetTickSource(TTickSource source) {
  std::lock_guard lock(GTickLock);
  GTickSource = std::move(source);
}

std::uint64_t ReadMilliseconds() {
  TTickSource source;
  {
    std::lock_guard lock(GTickLock);
    source = GTickSource;
  }
  // Called outside the lock so a source may itself read or replace the clock.
  return source ? source() : SystemMilliseconds();
}

} // namespace IdTicks
