#pragma once

#include <QString>

// Windows Sockets error numbers and texts, and the mapping from Linux errno
// values and getaddrinfo results onto them. One table, in IdWinsockErrors.cpp.
namespace IdWinsock {

constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEHOSTUNREACH = 10065;
// Stands in for Linux errors that have no Windows Sockets counterpart.
constexpr int WSASYSCALLFAILURE = 10107;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

// The text that follows "Socket Error # %d\r\n" for a number; empty when the
// number has none (11002 to 11004, and numbers outside the table).
QString ErrorText(int wsaError);

// Windows Sockets number for a Linux errno value (10004-10071); an errno
// with no counterpart gives WSASYSCALLFAILURE.
int FromErrno(int err);

// Windows Sockets number for a getaddrinfo/getnameinfo result; errnoValue is
// consulted for EAI_SYSTEM. A code the table does not know gives
// WSANO_RECOVERY.
int FromResolverError(int eaiCode, int errnoValue);

[[noreturn]] void RaiseSocketError(int wsaError);
[[noreturn]] void RaiseLastErrno(int err);

} // namespace IdWinsock
