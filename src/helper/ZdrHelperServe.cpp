#include "helper/ZdrHelperServe.h"

#include "helper/ZdrRawSocketRequest.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

using namespace ZdrRawSocketRequest;

namespace {

// A socket opened ahead of its use lets no ICMP message in, so that it
// holds nothing when the window takes it. Where the filter cannot be set
// the window drains it anyway.
void Quiet(int fd, int family) {
  if (family == AF_INET6) {
    icmp6_filter none;
    ICMP6_FILTER_SETBLOCKALL(&none);
    setsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &none, sizeof none);
  } else {
    const icmp_filter none{~0u};
    setsockopt(fd, SOL_RAW, ICMP_FILTER, &none, sizeof none);
  }
}

// Closes the sockets passed on. The helper holds nothing else above the
// standard three, so they are usually one run of numbers: one call.
void CloseAll(const int *fds, int count) {
  int low = 0, high = -1;
  for (int k = 0; k < count; ++k) {
    low = k == 0 || fds[k] < low ? fds[k] : low;
    high = fds[k] > high ? fds[k] : high;
  }
  if (count > 0 && high - low + 1 == count && close_range(low, high, 0) == 0)
    return;
  for (int k = 0; k < count; ++k)
    close(fds[k]);
}

// Sends a reply with `count` sockets beside it (none for a refusal).
// Never raises SIGPIPE: a window gone shows as EPIPE.
bool SendReply(int pair, const TMessage &reply, const int *fds, int count) {
  TMessage bytes = reply;
  iovec part{bytes.data(), bytes.size()};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(int) * MostSockets)] = {};
  if (count > 0) {
    message.msg_control = control;
    message.msg_controllen = CMSG_SPACE(sizeof(int) * count);
    cmsghdr *rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int) * count);
    std::memcpy(CMSG_DATA(rights), fds, sizeof(int) * count);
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
    const TRequest request = ParseRequest({bytes, static_cast<std::size_t>(got)});
    if (request.Family == AF_UNSPEC)
      return ExitMalformed;

    // As many as the kernel grants, up to the count; a refusal only when
    // it grants none.
    const int protocol = request.Family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
    int fds[MostSockets];
    int opened = 0;
    int refused = 0;
    while (opened < request.Count) {
      const int fd = socket(request.Family, SOCK_RAW | SOCK_CLOEXEC, protocol);
      if (fd < 0) {
        refused = errno;
        break;
      }
      Quiet(fd, request.Family);
      fds[opened++] = fd;
    }
    const bool sent = SendReply(pair, opened > 0 ? Granted() : Refused(refused), fds, opened);
    const int sendError = errno;
    CloseAll(fds, opened);
    if (!sent)
      return sendError == EPIPE ? ExitWindowGone : ExitMalformed;
  }
}

} // namespace ZdrHelper
