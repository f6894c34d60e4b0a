#include "sockets/IdWinsockErrors.h"

#include "sockets/IdException.h"

#include <cerrno>
#include <netdb.h>

namespace IdWinsock {
namespace {

// Where the Linux side of a row comes from. Text rows give a number its
// description without a Linux code of their own.
enum class TSource { Errno, Resolver, Text };

struct TRow {
  TSource Source;
  int Code;
  int WsaError;
  const char *Text; // nullptr: the number has no text
};

// The one mapping from Linux errors onto Windows Sockets numbers and texts.
// A number's text is that of its first row. Lookups take the first matching
// row, so aliases (EAGAIN is EWOULDBLOCK, ENOTSUP is EOPNOTSUPP) need none.
constexpr TRow GTable[] = {
    {TSource::Errno, EINTR, WSAEINTR, "Interrupted system call."},
    {TSource::Errno, EBADF, WSAEBADF, "Bad file number."},
    {TSource::Errno, EACCES, WSAEACCES, "Access denied."},
    {TSource::Errno, EPERM, WSAEACCES, nullptr},
    {TSource::Errno, EFAULT, WSAEFAULT, "Bad address."},
    {TSource::Errno, EINVAL, WSAEINVAL, "Invalid argument."},
    {TSource::Errno, EMFILE, WSAEMFILE, "Too many open files."},
    {TSource::Errno, ENFILE, WSAEMFILE, nullptr},
    {TSource::Errno, EWOULDBLOCK, WSAEWOULDBLOCK, "Operation would block."},
    {TSource::Errno, EINPROGRESS, WSAEINPROGRESS, "Operation now in progress."},
    {TSource::Errno, EALREADY, WSAEALREADY, "Operation already in progress."},
    {TSource::Errno, ENOTSOCK, WSAENOTSOCK, "Socket operation on non-socket."},
    {TSource::Errno, EDESTADDRREQ, WSAEDESTADDRREQ, "Destination address required."},
    {TSource::Errno, EMSGSIZE, WSAEMSGSIZE, "Message too long."},
    {TSource::Errno, EPROTOTYPE, WSAEPROTOTYPE, "Protocol wrong type for socket."},
    {TSource::Errno, ENOPROTOOPT, WSAENOPROTOOPT, "Bad protocol option."},
    {TSource::Errno, EPROTONOSUPPORT, WSAEPROTONOSUPPORT, "Protocol not supported."},
    {TSource::Errno, ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT, "Socket type not supported."},
    {TSource::Errno, EOPNOTSUPP, WSAEOPNOTSUPP, "Operation not supported on socket."},
    {TSource::Errno, EPFNOSUPPORT, WSAEPFNOSUPPORT, "Protocol family not supported."},
    {TSource::Errno, EAFNOSUPPORT, WSAEAFNOSUPPORT, "Address family not supported by protocol family."},
    {TSource::Errno, EADDRINUSE, WSAEADDRINUSE, "Address already in use."},
    {TSource::Errno, EADDRNOTAVAIL, WSAEADDRNOTAVAIL, "Cannot assign requested address."},
    {TSource::Errno, ENETDOWN, WSAENETDOWN, "Network is down."},
    {TSource::Errno, ENETUNREACH, WSAENETUNREACH, "Network is unreachable."},
    {TSource::Errno, ENETRESET, WSAENETRESET, "Net dropped connection or reset."},
    {TSource::Errno, ECONNABORTED, WSAECONNABORTED, "Software caused connection abort."},
    {TSource::Errno, ECONNRESET, WSAECONNRESET, "Connection reset by peer."},
    {TSource::Errno, ENOBUFS, WSAENOBUFS, "No buffer space available."},
    {TSource::Errno, ENOMEM, WSAENOBUFS, nullptr},
    {TSource::Errno, EISCONN, WSAEISCONN, "Socket is already connected."},
    {TSource::Errno, ENOTCONN, WSAENOTCONN, "Socket is not connected."},
    {TSource::Errno, ESHUTDOWN, WSAESHUTDOWN, "Cannot send or receive after socket is closed."},
    {TSource::Errno, ETOOMANYREFS, WSAETOOMANYREFS, "Too many references, cannot splice."},
    {TSource::Errno, ETIMEDOUT, WSAETIMEDOUT, "Connection timed out."},
    {TSource::Errno, ECONNREFUSED, WSAECONNREFUSED, "Connection refused."},
    {TSource::Errno, ELOOP, WSAELOOP, "Too many levels of symbolic links."},
    {TSource::Errno, ENAMETOOLONG, WSAENAMETOOLONG, "File name too long."},
    {TSource::Errno, EHOSTDOWN, WSAEHOSTDOWN, "Host is down."},
    {TSource::Errno, EHOSTUNREACH, WSAEHOSTUNREACH, "No route to host."},
    {TSource::Errno, ENOTEMPTY, WSAENOTEMPTY, "Directory not empty."},
    {TSource::Text, 0, WSAEPROCLIM, "Too many processes."},
    {TSource::Errno, EUSERS, WSAEUSERS, "Too many users."},
    {TSource::Errno, EDQUOT, WSAEDQUOT, "Disk quota exceeded."},
    {TSource::Errno, ESTALE, WSAESTALE, "Stale NFS file handle."},
    {TSource::Errno, EREMOTE, WSAEREMOTE, "Too many levels of remote in path."},
    {TSource::Text, 0, WSASYSCALLFAILURE, "System call failure."},

    {TSource::Resolver, EAI_NONAME, WSAHOST_NOT_FOUND, "Host not found."},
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

const TRow *FindCode(TSource source, int code) {
  for (const auto &row : GTable)
    if (row.Source == source && row.Code == code)
      return &row;
  return nullptr;
}

} // namespace

QString ErrorText(int wsaError) {
  for (const auto &row : GTable)
    if (row.WsaError == wsaError)
      return row.Text ? QString::fromLatin1(row.Text) : QString();
  return {};
}

int FromErrno(int err) {
  const TRow *row = FindCode(TSource::Errno, err);
  return row ? row->WsaError : WSASYSCALLFAILURE;
}

int FromResolverError(int eaiCode, int errnoValue) {
  if (eaiCode == EAI_SYSTEM)
    return FromErrno(errnoValue);
  const TRow *row = FindCode(TSource::Resolver, eaiCode);
  return row ? row->WsaError : WSANO_RECOVERY;
}

void RaiseSocketError(int wsaError) { throw EIdSocketError(wsaError, ErrorText(wsaError)); }

void RaiseLastErrno(int err) { RaiseSocketError(FromErrno(err)); }

} // namespace IdWinsock
