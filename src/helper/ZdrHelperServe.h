#pragma once

// The raw-socket helper's one job: on each request read from the window's
// end of the socket pair, open the raw ICMP sockets it asks for and pass
// them back, or pass back the errno the kernel refused them with.

namespace ZdrHelper {

// How the helper ends.
constexpr int ExitWindowGone = 0; // the window's end of the pair closed
constexpr int ExitMalformed = 1;  // a request other than the one it knows, or a broken pair
constexpr int ExitSetUp = 2;      // it could not make itself safe to run, or was started wrongly

// Whether fd is a Unix socket of the pair's kind (SOCK_SEQPACKET).
bool IsRequestPair(int fd);

// Answers requests on the pair, one at a time, until the window's end
// closes or a request is anything but well-formed; gives the exit status.
int ServeRequests(int pair);

} // namespace ZdrHelper
