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
    {TSource::Errno, EINTR, 10004, "Interrupted system call."},
    {TSource::Errno, EBADF, 10009, "Bad file number."},
    {TSource::Errno, EACCES, 10013, "Access denied."},
    {TSource::Errno, EPERM, 10013, nullptr},
    {TSource::Errno, EFAULT, 10014, "Bad address."},
    {TSource::Errno, EINVAL, 10022, "Invalid argument."},
    {TSource::Errno, EMFILE, 10024, "Too many open files."},
    {TSource::Errno, ENFILE, 10024, nullptr},
    {TSource::Errno, EWOULDBLOCK, 10035, "Operation would block."},
    {TSource::Errno, EINPROGRESS, 10036, "Operation now in progress."},
    {TSource::Errno, EALREADY, 10037, "Operation already in progress."},
    {TSource::Errno, ENOTSOCK, 10038, "Socket operation on non-socket."},
    {TSource::Errno, EDESTADDRREQ, 10039, "Destination address required."},
    {TSource::Errno, EMSGSIZE, 10040, "Message too long."},
    {TSource::Errno, EPROTOTYPE, 10041, "Protocol wrong type for socket."},
    {TSource::Errno, ENOPROTOOPT, 10042, "Bad protocol option."},
    {TSource::Errno, EPROTONOSUPPORT, 10043, "Protocol not supported."},
    {TSource::Errno, ESOCKTNOSUPPORT, 10044, "Socket type not supported."},
    {TSource::Errno, EOPNOTSUPP, 10045, "Operation not supported on socket."},
    {TSource::Errno, EPFNOSUPPORT, 10046, "Protocol family not supported."},
    {TSource::Errno, EAFNOSUPPORT, 10047, "Address family not supported by protocol family."},
    {TSource::Errno, EADDRINUSE, 10048, "Address already in use."},
    {TSource::Errno, EADDRNOTAVAIL, 10049, "Cannot assign requested address."},
    {TSource::Errno, ENETDOWN, 10050, "Network is down."},
    {TSource::Errno, ENETUNREACH, 10051, "Network is unreachable."},
    {TSource::Errno, ENETRESET, 10052, "Net dropped connection or reset."},
    {TSource::Errno, ECONNABORTED, 10053, "Software caused connection abort."},
    {TSource::Errno, ECONNRESET, 10054, "Connection reset by peer."},
    {TSource::Errno, ENOBUFS, 10055, "No buffer space available."},
    {TSource::Errno, ENOMEM, 10055, nullptr},
    {TSource::Errno, EISCONN, 10056, "Socket is already connected."},
    {TSource::Errno, ENOTCONN, 10057, "Socket is not connected."},
    {TSource::Errno, ESHUTDOWN, 10058, "Cannot send or receive after socket is closed."},
    {TSource::Errno, ETOOMANYREFS, 10059, "Too many references, cannot splice."},
    {TSource::Errno, ETIMEDOUT, 10060, "Connection timed out."},
    {TSource::Errno, ECONNREFUSED, 10061, "Connection refused."},
    {TSource::Errno, ELOOP, 10062, "Too many levels of symbolic links."},
    {TSource::Errno, ENAMETOOLONG, 10063, "File name too long."},
    {TSource::Errno, EHOSTDOWN, 10064, "Host is down."},
    {TSource::Errno, EHOSTUNREACH, 10065, "No route to host."},
    {TSource::Errno, ENOTEMPTY, 10066, "Directory not empty."},
    {TSource::Text, 0, 10067, "Too many processes."},
    {TSource::Errno, EUSERS, 10068, "Too many users."},
    {TSource::Errno, EDQUOT, 10069, "Disk quota exceeded."},
    {TSource::Errno, ESTALE, 10070, "Stale NFS file handle."},
    {TSource::Errno, EREMOTE, 10071, "Too many levels of remote in path."},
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
    {TSource::Resolver, EAI_SOCKTYPE, 10044, nullptr},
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
