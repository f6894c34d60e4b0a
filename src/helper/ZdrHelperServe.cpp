#include "helper/ZdrHelperServe.h"

#include "helper/ZdrRawSocketRequest.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

using namespace ZdrRawSocketRequest;

namespace {

// Sends a reply, with the socket beside it when there is one (fd >= 0).
// Never raises SIGPIPE: a window gone shows as EPIPE.
bool SendReply(int pair, const TMessage &reply, int fd) {
  TMessage bytes = reply;
  iovec part{bytes.data(), bytes.size()};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(int))] = {};
  if (fd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &fd, sizeof fd);
  }
  ssize_t sent;
  do {
    sent = sendmsg(pair, &message, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(bytes.size());
}

} // namespace

namespace ZdrHelper {

bool IsRequestPair(int fd) {
  int domain = 0, type = 0;
  socklen_t length = sizeof domain;
  if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length) != 0 || domain != AF_UNIX)
    return false;
  length = sizeof type;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_SEQPACKET;
}

int ServeRequests(int pair) {
  for (;;) {
    // One byte more than a request, so that a longer message shows as one.
    std::uint8_t bytes[MessageSize + 1];
    iovec part{bytes, sizeof bytes};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    // No room for control data: descriptors sent to the helper are dropped
    // by the kernel and flagged with MSG_CTRUNC.
    ssize_t got;
    do {
      got = recvmsg(pair, &message, 0);
    } while (got < 0 && errno == EINTR);
    if (got == 0)
      return ExitWindowGone;
    if (got < 0)
      return errno == ECONNRESET ? ExitWindowGone : ExitMalformed;
    if (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC))
      return ExitMalformed;
    const int family = ParseRequest({bytes, static_cast<std::size_t>(got)});
    if (family == AF_UNSPEC)
      return ExitMalformed;

    const int protocol = family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
    const int fd = socket(family, SOCK_RAW | SOCK_CLOEXEC, protocol);
    const bool sent = SendReply(pair, fd >= 0 ? Granted() : Refused(errno), fd);
    const int sendError = errno;
    if (fd >= 0)
      close(fd);
    if (!sent)
      return sendError == EPIPE ? ExitWindowGone : ExitMalformed;
  }
}

} // namespace ZdrHelper
