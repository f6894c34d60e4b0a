#pragma once

// The waits of the prober path, in one place: the prober's (how long it
// keeps a probe), the channel's (how long a prober that starts may take to
// say what it holds, and to end) and the client's (how long a receive with
// nothing waiting waits for an answer).

#include <cstdint>

namespace IdProberWaits {

// The prober forgets a probe this long after sending it: beyond the echo
// client's receive time-out (5000 ms), so that no answer within it is lost.
constexpr std::uint16_t ProbeKeptMs = 6000;
// A prober that starts says within this time which sockets it holds, or is
// ended.
constexpr int ReadyMs = 5000;
// A prober asked to end (its pair closed) may take this long before it is
// killed.
constexpr int EndGraceMs = 1000;
// A receive with nothing waiting waits at most this long, as a raw
// socket's blocking receive would wait for the next datagram.
constexpr int ReceiveMs = 5000;

} // namespace IdProberWaits
