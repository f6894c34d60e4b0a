// The mapping of Linux errors onto Windows Sockets numbers and texts, and the
// socket error's message.

#include "sockets/IdException.h"
#include "sockets/IdWinsockErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <netdb.h>

using namespace IdWinsock;

namespace {

// One row of the errno table: the Linux error to map, the name shown in the failure trace, and the
// Windows Sockets number and text the mapping must give for it.
struct TErrnoCase {
  int Errno;
  const char *Name;
  int WsaError;
  const char *Text;
};

// Several errno values share one number and text (EACCES and EPERM, EMFILE and ENFILE, EWOULDBLOCK
// and EAGAIN, ENOBUFS and ENOMEM). The rows after the inner comment check that errors with no
// counterpart, 0 among them, give 10107.
const TErrnoCase KErrnoCases[] = {
    {EINTR, "EINTR", 10004, "Interrupted system call."},
    {EBADF, "EBADF", 10009, "Bad file number."},
    {EACCES, "EACCES", 10013, "Access denied."},
    {EPERM, "EPERM", 10013, "Access denied."},
    {EFAULT, "EFAULT", 10014, "Bad address."},
    {EINVAL, "EINVAL", 10022, "Invalid argument."},
    {EMFILE, "EMFILE", 10024, "Too many open files."},
    {ENFILE, "ENFILE", 10024, "Too many open files."},
    {EWOULDBLOCK, "EWOULDBLOCK", 10035, "Operation would block."},
    {EAGAIN, "EAGAIN", 10035, "Operation would block."},
    {EINPROGRESS, "EINPROGRESS", 10036, "Operation now in progress."},
    {EALREADY, "EALREADY", 10037, "Operation already in progress."},
    {ENOTSOCK, "ENOTSOCK", 10038, "Socket operation on non-socket."},
    {EDESTADDRREQ, "EDESTADDRREQ", 10039, "Destination address required."},
    {EMSGSIZE, "EMSGSIZE", 10040, "Message too long."},
    {EPROTOTYPE, "EPROTOTYPE", 10041, "Protocol wrong type for socket."},
    {ENOPROTOOPT, "ENOPROTOOPT", 10042, "Bad protocol option."},
    {EPROTONOSUPPORT, "EPROTONOSUPPORT", 10043, "Protocol not supported."},
    {ESOCKTNOSUPPORT, "ESOCKTNOSUPPORT", 10044, "Socket type not supported."},
    {EOPNOTSUPP, "EOPNOTSUPP", 10045, "Operation not supported on socket."},
    {EPFNOSUPPORT, "EPFNOSUPPORT", 10046, "Protocol family not supported."},
    {EAFNOSUPPORT, "EAFNOSUPPORT", 10047, "Address family not supported by protocol family."},
    {EADDRINUSE, "EADDRINUSE", 10048, "Address already in use."},
    {EADDRNOTAVAIL, "EADDRNOTAVAIL", 10049, "Cannot assign requested address."},
    {ENETDOWN, "ENETDOWN", 10050, "Network is down."},
    {ENETUNREACH, "ENETUNREACH", 10051, "Network is unreachable."},
    {ENETRESET, "ENETRESET", 10052, "Net dropped connection or reset."},
    {ECONNABORTED, "ECONNABORTED", 10053, "Software caused connection abort."},
    {ECONNRESET, "ECONNRESET", 10054, "Connection reset by peer."},
    {ENOBUFS, "ENOBUFS", 10055, "No buffer space available."},
    {ENOMEM, "ENOMEM", 10055, "No buffer space available."},
    {EISCONN, "EISCONN", 10056, "Socket is already connected."},
    {ENOTCONN, "ENOTCONN", 10057, "Socket is not connected."},
    {ESHUTDOWN, "ESHUTDOWN", 10058, "Cannot send or receive after socket is closed."},
    {ETOOMANYREFS, "ETOOMANYREFS", 10059, "Too many references, cannot splice."},
    {ETIMEDOUT, "ETIMEDOUT", 10060, "Connection timed out."},
    {ECONNREFUSED, "ECONNREFUSED", 10061, "Connection refused."},
    {ELOOP, "ELOOP", 10062, "Too many levels of symbolic links."},
    {ENAMETOOLONG, "ENAMETOOLONG", 10063, "File name too long."},
    {EHOSTDOWN, "EHOSTDOWN", 10064, "Host is down."},
    {EHOSTUNREACH, "EHOSTUNREACH", 10065, "No route to host."},
    {ENOTEMPTY, "ENOTEMPTY", 10066, "Directory not empty."},
    {EUSERS, "EUSERS", 10068, "Too many users."},
    {EDQUOT, "EDQUOT", 10069, "Disk quota exceeded."},
    {ESTALE, "ESTALE", 10070, "Stale NFS file handle."},
    {EREMOTE, "EREMOTE", 10071, "Too many levels of remote in path."},
    // No Windows Sockets counterpart: a general system call failure.
    {EIO, "EIO", 10107, "System call failure."},
    {ENOENT, "ENOENT", 10107, "System call failure."},
    {EPROTO, "EPROTO", 10107, "System call failure."},
    {0, "0", 10107, "System call failure."},
};

// One resolver result to map, with the number and text it must give. An empty Text means ErrorText
// must return an empty string for that number.
struct TResolverCase {
  int Code;
  const char *Name;
  // Only the EAI_SYSTEM rows set a nonzero value here; every other row passes 0.
  int Errno; // for EAI_SYSTEM
  int WsaError;
  const char *Text;
};

// EAI_SYSTEM maps through the errno it carries, so ENETUNREACH gives 10051 just as in the errno
// table. The numbers 11002 to 11004 have no text, and a code the mapping does not know, such as
// -12345, gives 11003.
const TResolverCase KResolverCases[] = {
    {EAI_NONAME, "EAI_NONAME", 0, 11001, "Host not found."},
    {EAI_AGAIN, "EAI_AGAIN", 0, 11002, ""},
    {EAI_FAIL, "EAI_FAIL", 0, 11003, ""},
    {EAI_NODATA, "EAI_NODATA", 0, 11004, ""},
    {EAI_ADDRFAMILY, "EAI_ADDRFAMILY", 0, 11004, ""},
    {EAI_IDN_ENCODE, "EAI_IDN_ENCODE", 0, 11001, "Host not found."},
    {EAI_MEMORY, "EAI_MEMORY", 0, 10055, "No buffer space available."},
    {EAI_FAMILY, "EAI_FAMILY", 0, 10047, "Address family not supported by protocol family."},
    {EAI_SOCKTYPE, "EAI_SOCKTYPE", 0, 10044, "Socket type not supported."},
    {EAI_BADFLAGS, "EAI_BADFLAGS", 0, 10022, "Invalid argument."},
    {EAI_OVERFLOW, "EAI_OVERFLOW", 0, 10014, "Bad address."},
    {EAI_INTR, "EAI_INTR", 0, 10004, "Interrupted system call."},
    {EAI_SYSTEM, "EAI_SYSTEM with ENETUNREACH", ENETUNREACH, 10051, "Network is unreachable."},
    {EAI_SYSTEM, "EAI_SYSTEM with EACCES", EACCES, 10013, "Access denied."},
    {-12345, "an unknown code", 0, 11003, ""},
};

} // namespace

TEST(WinsockErrors, MapsEveryErrnoOntoItsNumberAndText) {
  for (const auto &c : KErrnoCases) {
    SCOPED_TRACE(c.Name);
    // The text is looked up from the number the mapping gave, not from the errno, so each row
    // checks both tables in turn.
    const int wsa = FromErrno(c.Errno);
    EXPECT_EQ(wsa, c.WsaError);
    EXPECT_EQ(ErrorText(wsa), QString::fromLatin1(c.Text));
  }
}

TEST(WinsockErrors, MapsResolverResultsOntoTheirNumbersAndTexts) {
  for (const auto &c : KResolverCases) {
    SCOPED_TRACE(c.Name);
    // Both arguments are passed for every row, so the mapping must ignore the errno where the code
    // is not EAI_SYSTEM.
    const int wsa = FromResolverError(c.Code, c.Errno);
    EXPECT_EQ(wsa, c.WsaError);
    EXPECT_EQ(ErrorText(wsa), QString::fromLatin1(c.Text));
  }
}

// ErrorText gives an empty string for 0, for negatives and for numbers the table lacks. 10067 has
// a text although no errno row maps onto it.
TEST(WinsockErrors, NumbersOutsideTheTableHaveNoText) {
  EXPECT_EQ(ErrorText(0), QString());
  EXPECT_EQ(ErrorText(10067), QStringLiteral("Too many processes."));
  EXPECT_EQ(ErrorText(10100), QString());
  EXPECT_EQ(ErrorText(-1), QString());
}

// A message is "Socket Error # " and the number, then CR LF, then the text. An empty text still
// keeps the line break, as the 11004 row shows.
TEST(WinsockErrors, SocketErrorMessageIsNumberLineBreakText) {
  const struct {
    int Number;
    QString Text;
    QString Message;
  } cases[] = {
      {10013, "Access denied.", "Socket Error # 10013\r\nAccess denied."},
      {11004, "", "Socket Error # 11004\r\n"},
      {11001, "Host not found.", "Socket Error # 11001\r\nHost not found."},
      // Texts are taken literally, never as a format.
      {10065, "100% %s %1", "Socket Error # 10065\r\n100% %s %1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Number);
    // The error is built straight from a number and a text, without the tables, so any text can be
    // passed in.
    const EIdSocketError error(c.Number, c.Text);
    EXPECT_EQ(error.ErrorNumber(), c.Number);
    EXPECT_EQ(error.Message(), c.Message);
    // what() must carry the same message in a form that fromUtf8 turns back into it.
    EXPECT_EQ(QString::fromUtf8(error.what()), c.Message);
  }
}

// The raise helpers look up the text themselves. EPERM becomes 10013 with "Access denied.", and
// WSATRY_AGAIN gives the 11002 message with an empty text after the line break.
TEST(WinsockErrors, RaisingUsesTheTableText) {
  try {
    RaiseLastErrno(EPERM);
    // Reached only if the call returned instead of throwing; it fails the test.
    FAIL() << "no exception";
  } catch (const EIdSocketError &e) {
    EXPECT_EQ(e.ErrorNumber(), 10013);
    EXPECT_EQ(e.Message(), QStringLiteral("Socket Error # 10013\r\nAccess denied."));
  }
  try {
    RaiseSocketError(WSATRY_AGAIN);
    FAIL() << "no exception";
  } catch (const EIdException &e) { // caught through the base, as the runs do
    EXPECT_EQ(e.Message(), QStringLiteral("Socket Error # 11002\r\n"));
  }
}
