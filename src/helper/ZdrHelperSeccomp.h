#pragma once

// The system calls the prober may still make once it serves: receiving and
// sending on the sockets it holds (never sendmsg, which can carry a
// descriptor), waiting, the clock, random identifiers, the time-to-live of
// its IPv4 socket and the hop limit of its IPv6 socket, memory, and ending.
// Anything else ends the process (under a sanitizer, whose runtime makes
// calls of its own, it fails with EPERM instead).

namespace ZdrHelper {

// Installs the filter (libseccomp) for the prober's two raw sockets (-1
// where one could not be opened); false when it could not be installed.
bool InstallSystemCallFilter(int ipv4Socket, int ipv6Socket);

} // namespace ZdrHelper
