/*
 * Wraps the socket calls of the echo sockets so that each failure becomes an exception or a plain
 * result: sends retry after a signal and turn errno into EIdSocketError or one of the two send
 * texts, and receives fill a reusable msghdr whose control messages ReadControl decodes into
 * TIdControlData. IdTakeQueuedError and IdDropWaiting both reuse TIdReceivedMessage on the error
 * queue, the first to pick out one router error of a given origin, the second to empty a socket
 * before it is used again; either may finish by reading SO_ERROR, which clears a pending error.
 */
#include "sockets/IdSocketCalls.h"

#include "sockets/IdAddressText.h"
#include "sockets/IdException.h"
#include "sockets/IdWinsockErrors.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <poll.h>

namespace {

// Error-queue entries of other origins dropped in one go; the kernel bounds
// the queue anyway.
constexpr int MaxErrorsPerTake = 64;
// Datagrams dropped from a socket used again, at most; more than its
// receive queue holds means a flood, and a fresh socket is cheaper.
constexpr int MaxDropped = 512;

} // namespace

// EMSGSIZE is the only errno given its own text; every other one goes through
// IdWinsock::RaiseLastErrno.
void IdRaiseSendError(int error) {
  if (error == EMSGSIZE)
    throw EIdException(QCoreApplication::translate("IdSocketCalls", "Package Size Too Big."));
  IdWinsock::RaiseLastErrno(error);
}

void IdSendTo(int fd, const sockaddr *to, socklen_t length, std::span<const std::uint8_t> bytes) {
  ssize_t sent;
  do {
    sent = sendto(fd, bytes.data(), bytes.size(), 0, to, length);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0)
    IdRaiseSendError(errno);
  // A datagram send that takes fewer bytes than given is still a failure, as the caller counts on
  // one whole datagram.
  if (static_cast<std::size_t>(sent) != bytes.size())
    throw EIdException(QCoreApplication::translate("IdSocketCalls", "Not all bytes sent."));
}

void IdSetIntOption(int fd, int level, int option, int value) {
  if (setsockopt(fd, level, option, &value, sizeof value) != 0)
    IdWinsock::RaiseLastErrno(errno);
}

// Msg is rebuilt on every call because recvmsg writes back msg_namelen, msg_controllen and
// msg_flags; left from an earlier receive, they would shrink the room the next one gets.
ssize_t TIdReceivedMessage::Receive(int fd, void *data, std::size_t size, int flags) {
  Part = {data, size};
  Msg = {};
  Msg.msg_name = &From;
  Msg.msg_namelen = sizeof From;
  Msg.msg_iov = &Part;
  Msg.msg_iovlen = 1;
  Msg.msg_control = Control;
  Msg.msg_controllen = sizeof Control;
  ssize_t n;
  do {
    n = recvmsg(fd, &Msg, flags);
  } while (n < 0 && errno == EINTR);
  return n;
}

TIdControlData TIdReceivedMessage::ReadControl() {
  TIdControlData data;
  for (cmsghdr *c = CMSG_FIRSTHDR(&Msg); c != nullptr; c = CMSG_NXTHDR(&Msg, c)) {
    const std::size_t size = c->cmsg_len - CMSG_LEN(0);
    const int level = c->cmsg_level;
    const int type = c->cmsg_type;
    if (level == IPPROTO_IP && type == IP_TTL && size >= sizeof(int)) {
      int ttl = 0;
      std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
      // The TTL arrives as an int and is kept in 8 bits; a TTL of 64 stays 64.
      data.Ttl = static_cast<std::uint8_t>(ttl);
    } else if (level == IPPROTO_IPV6 && type == IPV6_HOPLIMIT && size >= sizeof(int)) {
      int hops = 0;
      std::memcpy(&hops, CMSG_DATA(c), sizeof hops);
      data.Ttl = static_cast<std::uint8_t>(hops);
    } else if (level == IPPROTO_IP && type == IP_TOS && size >= 1) {
      data.Tos = *CMSG_DATA(c);
    } else if (level == IPPROTO_IP && type == IP_PKTINFO && size >= sizeof(in_pktinfo)) {
      in_pktinfo info{};
      std::memcpy(&info, CMSG_DATA(c), sizeof info);
      data.Local4 = info.ipi_addr;
    } else if (level == IPPROTO_IPV6 && type == IPV6_PKTINFO && size >= sizeof(in6_pktinfo)) {
      in6_pktinfo info{};
      std::memcpy(&info, CMSG_DATA(c), sizeof info);
      data.Local6 = info.ipi6_addr;
    } else if (((level == IPPROTO_IP && type == IP_RECVERR) || (level == IPPROTO_IPV6 && type == IPV6_RECVERR)) &&
               size >= sizeof(sock_extended_err)) {
      std::memcpy(&data.Error, CMSG_DATA(c), sizeof data.Error);
      data.HasError = true;
      // The kernel places the offender's address right after sock_extended_err; the copy is capped
      // at sockaddr_storage, so a 16-byte sockaddr_in after the struct copies 16 bytes.
      const std::size_t offender = size - sizeof(sock_extended_err);
      std::memcpy(&data.Offender, CMSG_DATA(c) + sizeof(sock_extended_err),
                  offender < sizeof data.Offender ? offender : sizeof data.Offender);
    }
  }
  return data;
}

bool IdTakeQueuedError(int fd, std::uint8_t origin, std::span<std::uint8_t> quote, TIdReceivedMessage &message,
                       std::size_t &quoted) {
  bool queueEmpty = true;
  // Each entry read is taken off the queue whether or not it matches, so entries of other origins
  // met before a match are lost; the matching one leaves its quoted bytes in quote and their count
  // in quoted.
  for (int k = 0; k < MaxErrorsPerTake; ++k) {
    const ssize_t n = message.Receive(fd, quote.data(), quote.size(), MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 0)
      break;
    queueEmpty = false;
    const TIdControlData data = message.ReadControl();
    if (data.HasError && data.Error.ee_origin == origin) {
      quoted = static_cast<std::size_t>(n);
      return true;
    }
  }
  if (queueEmpty) {
    int ignored = 0;
    socklen_t size = sizeof ignored;
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &ignored, &size);
  }
  return false;
}

void IdSendToDottedQuad(int fd, const QString &address, int port, std::span<const std::uint8_t> bytes) {
  const auto quad = IdAddressText::ParseDottedQuad(address);
  if (!quad)
    IdWinsock::RaiseSocketError(IdWinsock::WSAEINVAL);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  // The parsed address is a host-order number, so htonl puts it in network order.
  to.sin_addr.s_addr = htonl(*quad);
  IdSendTo(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to, bytes);
}

bool IdDropWaiting(int fd) {
  pollfd entry{fd, POLLIN, 0};
  int rc;
  do {
    rc = poll(&entry, 1, 0);
  } while (rc < 0 && errno == EINTR);
  if (rc < 0 || (entry.revents & POLLNVAL))
    return false;
  // A poll of 0 means nothing waits: the socket is ready without a receive.
  if (rc == 0)
    return true;
  std::uint8_t area[64];
  int dropped = 0;
  // The normal queue is emptied first, then the error queue; MSG_TRUNC drops a datagram longer
  // than the 64-byte area whole, and dropped counts across both passes, so the cap is 512 in all.
  for (const int flags : {MSG_DONTWAIT | MSG_TRUNC, MSG_ERRQUEUE | MSG_DONTWAIT | MSG_TRUNC}) {
    TIdReceivedMessage message;
    // A pending error may fail a receive before the queue is empty.
    while (message.Receive(fd, area, sizeof area, flags) >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
      if (++dropped > MaxDropped)
        return false;
  }
  int ignored = 0;
  socklen_t size = sizeof ignored;
  getsockopt(fd, SOL_SOCKET, SO_ERROR, &ignored, &size);
  return true;
}
