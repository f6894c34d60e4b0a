#pragma once

// The system calls the prober may still make once it serves: receiving and
// sending on the sockets it holds, waiting, the clock, random identifiers,
// the time-to-live of its two sockets, memory, and ending. Anything else
// ends the process (under a sanitizer, whose runtime makes calls of its own,
// it fails instead).

namespace ZdrHelper {

// Installs the filter (libseccomp); false when it could not be installed.
bool InstallSystemCallFilter();

} // namespace ZdrHelper
