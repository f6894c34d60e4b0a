#pragma once

// The immutable flag of a file or folder, which stops even root from
// writing to it or adding a name to it (where the file system has it).

namespace ZdrTest {

// Sets or clears the flag; false where that could not be done.
bool SetImmutable(const char *path, bool on);

} // namespace ZdrTest
