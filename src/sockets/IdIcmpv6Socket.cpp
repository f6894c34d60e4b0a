#include "sockets/IdIcmpv6Socket.h"

#include "sockets/IdBlockingCall.h"
#include "sockets/IdException.h"
#include "sockets/IdIpv6Resolver.h"
#include "sockets/IdPollWait.h"
#include "sockets/IdTicks.h"
#include "sockets/IdWinsockErrors.h"
#include "wire/IdIcmpv6Datagram.h"
#include "wire/IdIcmpv6Header.h"

#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

using namespace IdWinsock;

namespace {

constexpr std::size_t MaxQuote = 1280;
constexpr int MaxErrorsPerTake = 64;
constexpr std::size_t ControlSpace = CMSG_SPACE(sizeof(int)) + CMSG_SPACE(sizeof(in6_pktinfo)) +
                                     CMSG_SPACE(sizeof(sock_extended_err) + sizeof(sockaddr_in6)) + 64;

struct TControlData {
  TIdIpv6Address Destination; // "::" until the kernel tells
  std::uint8_t HopLimit = 0;
  bool HasError = false;
  sock_extended_err Error{};
  TIdIpv6Address Offender;
};

TControlData ReadControl(msghdr &msg) {
  TControlData data;
  for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level != IPPROTO_IPV6)
      continue;
    const std::size_t size = c->cmsg_len - CMSG_LEN(0);
    if (c->cmsg_type == IPV6_HOPLIMIT && size >= sizeof(int)) {
      int hops = 0;
      std::memcpy(&hops, CMSG_DATA(c), sizeof hops);
      data.HopLimit = static_cast<std::uint8_t>(hops);
    } else if (c->cmsg_type == IPV6_PKTINFO && size >= sizeof(in6_pktinfo)) {
      in6_pktinfo info{};
      std::memcpy(&info, CMSG_DATA(c), sizeof info);
      data.Destination = IdIpv6Value(info.ipi6_addr);
    } else if (c->cmsg_type == IPV6_RECVERR && size >= sizeof(sock_extended_err)) {
      std::memcpy(&data.Error, CMSG_DATA(c), sizeof data.Error);
      data.HasError = true;
      if (size >= sizeof(sock_extended_err) + sizeof(sockaddr_in6)) {
        sockaddr_in6 offender{};
        std::memcpy(&offender, CMSG_DATA(c) + sizeof(sock_extended_err), sizeof offender);
        if (offender.sin6_family == AF_INET6)
          data.Offender = IdIpv6Value(offender.sin6_addr);
      }
    }
  }
  return data;
}

struct TReceivedMessage {
  sockaddr_in6 From{};
  alignas(cmsghdr) char Control[ControlSpace];
  iovec Part{};
  msghdr Msg{};

  ssize_t Receive(int fd, void *data, std::size_t size, int flags) {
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
};

// Sets every option or none: false, errno kept, at the first refused.
bool SetOptions(int fd, std::initializer_list<int> options) {
  const int on = 1;
  for (const int option : options)
    if (setsockopt(fd, IPPROTO_IPV6, option, &on, sizeof on) != 0)
      return false;
  return true;
}

// What a conversion wrote into the caller's area: no more than fits.
int Delivered(std::size_t whole, int length) {
  return static_cast<int>(std::min<std::size_t>(whole, static_cast<std::size_t>(std::max(length, 0))));
}

} // namespace

std::shared_ptr<TIdIcmpv6Socket> TIdIcmpv6Socket::AdoptRaw(int fd) {
  icmp6_filter filter;
  ICMP6_FILTER_SETBLOCKALL(&filter);
  ICMP6_FILTER_SETPASS(IdIcmpv6Type::EchoReply, &filter);
  ICMP6_FILTER_SETPASS(IdIcmpv6Type::Unreachable, &filter);
  ICMP6_FILTER_SETPASS(IdIcmpv6Type::TimeExceeded, &filter);
  if (setsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, sizeof filter) != 0 ||
      !SetOptions(fd, {IPV6_RECVHOPLIMIT, IPV6_RECVPKTINFO})) {
    const int err = errno;
    close(fd);
    RaiseLastErrno(err);
  }
  return std::make_shared<TIdIcmpv6Socket>(fd, false);
}

std::shared_ptr<TIdIcmpv6Socket> TIdIcmpv6Socket::Open(int rawFd) {
  if (rawFd >= 0)
    return AdoptRaw(rawFd);
  // No right to raw sockets: the echo socket may still be allowed. If it is
  // refused too, the raw socket's refusal stands.
  const int refused = errno;
  if (refused != EPERM && refused != EACCES)
    RaiseLastErrno(refused);
  const int echo = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMPV6);
  if (echo < 0)
    RaiseLastErrno(refused);
  if (!SetOptions(echo, {IPV6_RECVHOPLIMIT, IPV6_RECVPKTINFO, IPV6_RECVERR})) {
    close(echo);
    RaiseLastErrno(refused);
  }
  return std::make_shared<TIdIcmpv6Socket>(echo, true);
}

void TIdIcmpv6Socket::SetHopLimit(int hops) {
  if (setsockopt(FFd, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &hops, sizeof hops) != 0)
    RaiseLastErrno(errno);
}

void TIdIcmpv6Socket::Send(const QString &address, int port, const std::uint8_t *data, int length) {
  sockaddr_in6 sa{};
  if (!IdIpv6SocketAddress(address, port, sa))
    RaiseSocketError(WSAEINVAL);
  ssize_t sent;
  do {
    sent = sendto(FFd, data, static_cast<size_t>(length), 0, reinterpret_cast<const sockaddr *>(&sa), sizeof sa);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    if (errno == EMSGSIZE)
      throw EIdException(QStringLiteral("Package Size Too Big."));
    RaiseLastErrno(errno);
  }
  if (sent != length)
    throw EIdException(QStringLiteral("Not all bytes sent."));
  std::lock_guard lock(FRequestLock);
  FLastRequest.assign(data, data + length);
}

bool TIdIcmpv6Socket::Wait(int ms) {
  {
    std::lock_guard lock(FReceiveLock);
    if (FHasPending)
      return true;
  }
  return IdPollReadable(FFd, ms, [this](short revents) {
    if (!FEchoSocket || (revents & POLLIN))
      return true;
    // Only the error queue: a router's error, or nothing of ours.
    std::lock_guard lock(FReceiveLock);
    return TakeQueuedErrorLocked();
  });
}

bool TIdIcmpv6Socket::TakeQueuedErrorLocked() {
  if (FHasPending)
    return true;
  bool queueEmpty = true;
  for (int k = 0; k < MaxErrorsPerTake && !FHasPending; ++k) {
    std::uint8_t quoted[MaxQuote];
    TReceivedMessage message;
    const ssize_t n = message.Receive(FFd, quoted, sizeof quoted, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 0)
      break;
    queueEmpty = false;
    const TControlData data = ReadControl(message.Msg);
    if (!data.HasError || data.Error.ee_origin != SO_EE_ORIGIN_ICMP6)
      continue;
    std::lock_guard request(FRequestLock);
    const IdIcmpv6Datagram::TQueuedError error{data.Offender, data.Destination, data.Error.ee_type, data.Error.ee_code,
                                               IdIpv6Value(message.From.sin6_addr)};
    const auto quote = std::span(quoted, static_cast<std::size_t>(n));
    FPending.resize(IdIcmpv6Datagram::FromQueuedError(error, quote, FLastRequest, {}));
    IdIcmpv6Datagram::FromQueuedError(error, quote, FLastRequest, FPending);
    FHasPending = true;
  }
  if (queueEmpty) {
    int ignored = 0;
    socklen_t size = sizeof ignored;
    getsockopt(FFd, SOL_SOCKET, SO_ERROR, &ignored, &size);
  }
  return FHasPending;
}

int TIdIcmpv6Socket::DeliverPending(std::uint8_t *buffer, int length) {
  FHasPending = false;
  const int count = Delivered(FPending.size(), length);
  std::copy_n(FPending.begin(), count, buffer);
  FPending.clear();
  return count;
}

int TIdIcmpv6Socket::Receive(std::uint8_t *buffer, int length) {
  std::lock_guard lock(FReceiveLock);
  if (FEchoSocket && TakeQueuedErrorLocked())
    return DeliverPending(buffer, length);

  TReceivedMessage message;
  const ssize_t n = message.Receive(FFd, FArea.data(), FArea.size(), 0);
  if (n < 0) {
    const int err = errno;
    if (FEchoSocket && TakeQueuedErrorLocked())
      return DeliverPending(buffer, length);
    RaiseLastErrno(err);
  }
  const TControlData data = ReadControl(message.Msg);
  const IdIcmpv6Datagram::TMessageInfo info{IdIpv6Value(message.From.sin6_addr), data.Destination, data.HopLimit};
  const auto icmp = std::span(FArea).first(static_cast<std::size_t>(n));
  const auto out = std::span(buffer, static_cast<std::size_t>(std::max(length, 0)));
  std::lock_guard request(FRequestLock);
  // A raw socket's messages carry our identifier already.
  const auto lastRequest = FEchoSocket ? std::span<const std::uint8_t>(FLastRequest) : std::span<const std::uint8_t>();
  return Delivered(IdIcmpv6Datagram::FromMessage(info, icmp, lastRequest, out), length);
}
