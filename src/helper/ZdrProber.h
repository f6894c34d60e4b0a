#pragma once

// The prober's job: it holds one raw ICMP and one raw ICMPv6 socket for its
// whole life and never gives them away. Each request from the window's end
// of the socket pair (IdProbeMessage.h) is checked, refused at once with a
// reason, or sent as one echo request under an identifier and sequence of
// its own (32 random bits), with no word back. What its sockets receive
// goes back, with the window's identifier and sequence put back, only when
// it answers a probe still waiting (IdProbeMatch.h), once; everything else
// is dropped. At most MaxOutstanding probes wait, at most MaxPerSecond
// leave in any second, and a probe is forgotten after its wait.

namespace ZdrHelper {

// How the prober ends.
constexpr int ExitWindowGone = 0; // the window's end of the pair closed
constexpr int ExitBroken = 1;     // the pair failed
constexpr int ExitSetUp = 2;      // it could not make itself safe to run, or was started wrongly

struct TProberSockets {
  int Ipv4 = -1;
  int Ipv4Error = 0; // errno when Ipv4 is -1
  int Ipv6 = -1;
  int Ipv6Error = 0;
};

// Opens the two raw sockets (what the kernel refuses is remembered, not
// fatal), each filtered to the messages that can answer an echo.
TProberSockets OpenSockets();

// Whether fd is a Unix socket of the pair's kind (SOCK_SEQPACKET).
bool IsRequestPair(int fd);

// Serves the pair until the window's end closes; gives the exit status.
int Serve(int pair, const TProberSockets &sockets);

} // namespace ZdrHelper
