#pragma once

#include <QString>

// Windows Sockets error numbers and texts, and the mapping from Linux errno
// values and getaddrinfo results onto them. One table, in IdWinsockErrors.cpp.
namespace IdWinsock {

constexpr int WSAEACCES = 10013;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

// The text that follows "Socket Error # %d\r\n" for a number; empty when the
// number has none (11002 to 11004, and numbers outside the table).
QString ErrorText(int wsaError);

// Windows Sockets number for a Linux errno value (10004-10071).
int FromErrno(int err);

// Windows Sockets number for a getaddrinfo/getnameinfo result; errnoValue is
// consulted for EAI_SYSTEM.
int FromResolverError(int eaiCode, int errnoValue);

[[noreturn]] void RaiseSocketError(int wsaError);
[[noreturn]] void RaiseLastErrno(int err);

} // namespace IdWinsock
