/*
 * Maps Linux errno values and getaddrinfo/getnameinfo result codes onto Windows Sockets error
 * numbers, and gives each number a translatable text, all from the single table GTable. FromErrno
 * and FromResolverError search only the rows of their own source, while ErrorText searches every
 * row by Windows Sockets number and takes the first match's text. RaiseLastErrno and
 * RaiseSocketError build on these to throw EIdSocketError with the number and its text. Row order
 * therefore matters twice: it decides which row answers a lookup by code and which row supplies a
 * number's text.
 */
#include "sockets/IdWinsockErrors.h"

#include "sockets/IdException.h"

#include <QCoreApplication>

#include <cerrno>
#include <netdb.h>

namespace IdWinsock {
namespace {

// Where the Linux side of a row comes from. Text rows give a number its
// description without a Linux code of their own.
enum class TSource { Errno, Resolver, Text };

// One mapping from a Linux code of the given source onto a Windows Sockets number. Several rows
// may share a WsaError (EACCES and EPERM both give 10013), and only the first of them is read for
// the text.
struct TRow {
  TSource Source;
  // The errno or EAI_ value matched against. Text rows hold 0 here and are never found by code,
  // because FindCode also compares the source.
  int Code;
  int WsaError;
  const char *Text; // nullptr: the number has no text
};

// The one mapping from Linux errors onto Windows Sockets numbers and texts.
// A number's text is that of its first row. Lookups take the first matching
// row, so aliases (EAGAIN is EWOULDBLOCK, ENOTSUP is EOPNOTSUPP) need none.
constexpr TRow GTable[] = {
    {TSource::Errno, EINTR, WSAEINTR, QT_TRANSLATE_NOOP("IdWinsock", "Interrupted system call.")},
    {TSource::Errno, EBADF, WSAEBADF, QT_TRANSLATE_NOOP("IdWinsock", "Bad file number.")},
    {TSource::Errno, EACCES, WSAEACCES, QT_TRANSLATE_NOOP("IdWinsock", "Access denied.")},
    {TSource::Errno, EPERM, WSAEACCES, nullptr},
    {TSource::Errno, EFAULT, WSAEFAULT, QT_TRANSLATE_NOOP("IdWinsock", "Bad address.")},
    {TSource::Errno, EINVAL, WSAEINVAL, QT_TRANSLATE_NOOP("IdWinsock", "Invalid argument.")},
    {TSource::Errno, EMFILE, WSAEMFILE, QT_TRANSLATE_NOOP("IdWinsock", "Too many open files.")},
    {TSource::Errno, ENFILE, WSAEMFILE, nullptr},
    {TSource::Errno, EWOULDBLOCK, WSAEWOULDBLOCK, QT_TRANSLATE_NOOP("IdWinsock", "Operation would block.")},
    {TSource::Errno, EINPROGRESS, WSAEINPROGRESS, QT_TRANSLATE_NOOP("IdWinsock", "Operation now in progress.")},
    {TSource::Errno, EALREADY, WSAEALREADY, QT_TRANSLATE_NOOP("IdWinsock", "Operation already in progress.")},
    {TSource::Errno, ENOTSOCK, WSAENOTSOCK, QT_TRANSLATE_NOOP("IdWinsock", "Socket operation on non-socket.")},
    {TSource::Errno, EDESTADDRREQ, WSAEDESTADDRREQ, QT_TRANSLATE_NOOP("IdWinsock", "Destination address required.")},
    {TSource::Errno, EMSGSIZE, WSAEMSGSIZE, QT_TRANSLATE_NOOP("IdWinsock", "Message too long.")},
    {TSource::Errno, EPROTOTYPE, WSAEPROTOTYPE, QT_TRANSLATE_NOOP("IdWinsock", "Protocol wrong type for socket.")},
    {TSource::Errno, ENOPROTOOPT, WSAENOPROTOOPT, QT_TRANSLATE_NOOP("IdWinsock", "Bad protocol option.")},
    {TSource::Errno, EPROTONOSUPPORT, WSAEPROTONOSUPPORT, QT_TRANSLATE_NOOP("IdWinsock", "Protocol not supported.")},
    {TSource::Errno, ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT, QT_TRANSLATE_NOOP("IdWinsock", "Socket type not supported.")},
    {TSource::Errno, EOPNOTSUPP, WSAEOPNOTSUPP, QT_TRANSLATE_NOOP("IdWinsock", "Operation not supported on socket.")},
    {TSource::Errno, EPFNOSUPPORT, WSAEPFNOSUPPORT, QT_TRANSLATE_NOOP("IdWinsock", "Protocol family not supported.")},
    {TSource::Errno, EAFNOSUPPORT, WSAEAFNOSUPPORT,
     QT_TRANSLATE_NOOP("IdWinsock", "Address family not supported by protocol family.")},
    {TSource::Errno, EADDRINUSE, WSAEADDRINUSE, QT_TRANSLATE_NOOP("IdWinsock", "Address already in use.")},
    {TSource::Errno, EADDRNOTAVAIL, WSAEADDRNOTAVAIL,
     QT_TRANSLATE_NOOP("IdWinsock", "Cannot assign requested address.")},
    {TSource::Errno, ENETDOWN, WSAENETDOWN, QT_TRANSLATE_NOOP("IdWinsock", "Network is down.")},
    {TSource::Errno, ENETUNREACH, WSAENETUNREACH, QT_TRANSLATE_NOOP("IdWinsock", "Network is unreachable.")},
    {TSource::Errno, ENETRESET, WSAENETRESET, QT_TRANSLATE_NOOP("IdWinsock", "Net dropped connection or reset.")},
    {TSource::Errno, ECONNABORTED, WSAECONNABORTED,
     QT_TRANSLATE_NOOP("IdWinsock", "Software caused connection abort.")},
    {TSource::Errno, ECONNRESET, WSAECONNRESET, QT_TRANSLATE_NOOP("IdWinsock", "Connection reset by peer.")},
    {TSource::Errno, ENOBUFS, WSAENOBUFS, QT_TRANSLATE_NOOP("IdWinsock", "No buffer space available.")},
    {TSource::Errno, ENOMEM, WSAENOBUFS, nullptr},
    {TSource::Errno, EISCONN, WSAEISCONN, QT_TRANSLATE_NOOP("IdWinsock", "Socket is already connected.")},
    {TSource::Errno, ENOTCONN, WSAENOTCONN, QT_TRANSLATE_NOOP("IdWinsock", "Socket is not connected.")},
    {TSource::Errno, ESHUTDOWN, WSAESHUTDOWN,
     QT_TRANSLATE_NOOP("IdWinsock", "Cannot send or receive after socket is closed.")},
    {TSource::Errno, ETOOMANYREFS, WSAETOOMANYREFS,
     QT_TRANSLATE_NOOP("IdWinsock", "Too many references, cannot splice.")},
    {TSource::Errno, ETIMEDOUT, WSAETIMEDOUT, QT_TRANSLATE_NOOP("IdWinsock", "Connection timed out.")},
    {TSource::Errno, ECONNREFUSED, WSAECONNREFUSED, QT_TRANSLATE_NOOP("IdWinsock", "Connection refused.")},
    {TSource::Errno, ELOOP, WSAELOOP, QT_TRANSLATE_NOOP("IdWinsock", "Too many levels of symbolic links.")},
    {TSource::Errno, ENAMETOOLONG, WSAENAMETOOLONG, QT_TRANSLATE_NOOP("IdWinsock", "File name too long.")},
    {TSource::Errno, EHOSTDOWN, WSAEHOSTDOWN, QT_TRANSLATE_NOOP("IdWinsock", "Host is down.")},
    {TSource::Errno, EHOSTUNREACH, WSAEHOSTUNREACH, QT_TRANSLATE_NOOP("IdWinsock", "No route to host.")},
    {TSource::Errno, ENOTEMPTY, WSAENOTEMPTY, QT_TRANSLATE_NOOP("IdWinsock", "Directory not empty.")},
    {TSource::Text, 0, WSAEPROCLIM, QT_TRANSLATE_NOOP("IdWinsock", "Too many processes.")},
    {TSource::Errno, EUSERS, WSAEUSERS, QT_TRANSLATE_NOOP("IdWinsock", "Too many users.")},
    {TSource::Errno, EDQUOT, WSAEDQUOT, QT_TRANSLATE_NOOP("IdWinsock", "Disk quota exceeded.")},
    {TSource::Errno, ESTALE, WSAESTALE, QT_TRANSLATE_NOOP("IdWinsock", "Stale NFS file handle.")},
    {TSource::Errno, EREMOTE, WSAEREMOTE, QT_TRANSLATE_NOOP("IdWinsock", "Too many levels of remote in path.")},
    {TSource::Text, 0, WSASYSCALLFAILURE, QT_TRANSLATE_NOOP("IdWinsock", "System call failure.")},

    {TSource::Resolver, EAI_NONAME, WSAHOST_NOT_FOUND, QT_TRANSLATE_NOOP("IdWinsock", "Host not found.")},
    // The name could not be encoded for the resolver: no such host either.
    {TSource::Resolver, EAI_IDN_ENCODE, WSAHOST_NOT_FOUND, nullptr},
    {TSource::Resolver, EAI_AGAIN, WSATRY_AGAIN, nullptr},
    {TSource::Resolver, EAI_FAIL, WSANO_RECOVERY, nullptr},
    {TSource::Resolver, EAI_NODATA, WSANO_DATA, nullptr},
    {TSource::Resolver, EAI_ADDRFAMILY, WSANO_DATA, nullptr},
    {TSource::Resolver, EAI_MEMORY, WSAENOBUFS, nullptr},
    {TSource::Resolver, EAI_FAMILY, WSAEAFNOSUPPORT, nullptr},
    {TSource::Resolver, EAI_SOCKTYPE, WSAESOCKTNOSUPPORT, nullptr},
    {TSource::Resolver, EAI_BADFLAGS, WSAEINVAL, nullptr},
    {TSource::Resolver, EAI_OVERFLOW, WSAEFAULT, nullptr},
    {TSource::Resolver, EAI_INTR, WSAEINTR, nullptr},
};

// A linear search for the first row of that source with that code, or nullptr when there is none.
// Because the source is compared too, an errno and an EAI_ value that happen to be the same number
// never match each other's rows.
const TRow *FindCode(TSource source, int code) {
  for (const auto &row : GTable)
    if (row.Source == source && row.Code == code)
      return &row;
  return nullptr;
}

} // namespace

// Takes the first row whose WsaError matches, whatever its source, and translates its text in the
// "IdWinsock" context, which must stay the same as the context the QT_TRANSLATE_NOOP marks use.
// Example: 10013 finds the EACCES row and gives "Access denied."; 11002 finds only the EAI_AGAIN
// row, whose text is nullptr, so the result is empty.
QString ErrorText(int wsaError) {
  for (const auto &row : GTable)
    if (row.WsaError == wsaError)
      return row.Text ? QCoreApplication::translate("IdWinsock", row.Text) : QString();
  return {};
}

// No Errno row has code 0, so an errno of 0 gives 10107 like any other unmapped value. Example:
// EPERM finds its own row and gives 10013; ENFILE gives 10024.
int FromErrno(int err) {
  const TRow *row = FindCode(TSource::Errno, err);
  return row ? row->WsaError : WSASYSCALLFAILURE;
}

int FromResolverError(int eaiCode, int errnoValue) {
  // EAI_SYSTEM carries its real cause in errno, so the caller must capture errno right after the
  // resolver call. Example: EAI_SYSTEM with ENOMEM gives 10055.
  if (eaiCode == EAI_SYSTEM)
    return FromErrno(errnoValue);
  // Any other code missing from the Resolver rows is reported as 11003.
  const TRow *row = FindCode(TSource::Resolver, eaiCode);
  return row ? row->WsaError : WSANO_RECOVERY;
}

// Always throws. The exception carries the number and its text, and the text is empty for numbers
// without one.
void RaiseSocketError(int wsaError) { throw EIdSocketError(wsaError, ErrorText(wsaError)); }

// The errno is converted first, so an unmapped one still throws, as 10107 "System call failure.".
void RaiseLastErrno(int err) { RaiseSocketError(FromErrno(err)); }

} // namespace IdWinsock
