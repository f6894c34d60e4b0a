/*
 * Opens ICMPv6 sockets of either kind and turns what they receive into IPv6 datagrams. Send
 * records the last request under FRequestLock. On an echo socket, Receive and
 * TakeQueuedErrorLocked read that request to rebuild routers' errors and to give replies their
 * identifier back. An error taken off the queue during a wake-up waits in FPending, under
 * FReceiveLock, until the next Receive hands it over.
 */
#include "sockets/IdIcmpv6Socket.h"

#include "sockets/IdException.h"
#include "sockets/IdIpv6Resolver.h"
#include "sockets/IdSocketCalls.h"
#include "sockets/IdWinsockErrors.h"
#include "wire/IdIcmpv6Datagram.h"
#include "wire/IdIcmpv6Header.h"

#include <cerrno>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

using namespace IdWinsock;

namespace {

// Room on the stack for the request quoted by a queued error.
constexpr std::size_t MaxQuote = 1280;

// Sets every option or none: false, errno kept, at the first refused.
bool SetOptions(int fd, std::initializer_list<int> options) {
  const int on = 1;
  for (const int option : options)
    if (setsockopt(fd, IPPROTO_IPV6, option, &on, sizeof on) != 0)
      return false;
  return true;
}

// What a conversion wrote into the caller's area: no more than fits.
int Delivered(std::size_t whole, std::span<std::uint8_t> buffer) {
  return static_cast<int>(std::min(whole, buffer.size()));
}

// Closes fd keeping errno; gives null.
std::shared_ptr<TIdIcmpv6Socket> Refused(int fd) {
  const int err = errno;
  close(fd);
  errno = err;
  return nullptr;
}

} // namespace

std::shared_ptr<TIdIcmpv6Socket> TIdIcmpv6Socket::OpenRaw() {
  const int fd = socket(AF_INET6, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMPV6);
  if (fd < 0)
    return nullptr;
  icmp6_filter filter;
  // Blocks every type first, then passes only the three that can answer an echo.
  ICMP6_FILTER_SETBLOCKALL(&filter);
  ICMP6_FILTER_SETPASS(IdIcmpv6Type::EchoReply, &filter);
  ICMP6_FILTER_SETPASS(IdIcmpv6Type::Unreachable, &filter);
  ICMP6_FILTER_SETPASS(IdIcmpv6Type::TimeExceeded, &filter);
  // The hop limit and local address arrive as control data, which Receive puts into the IPv6
  // header it builds; a socket refusing any of these is closed.
  if (setsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, sizeof filter) != 0 ||
      !SetOptions(fd, {IPV6_RECVHOPLIMIT, IPV6_RECVPKTINFO}))
    return Refused(fd);
  return std::make_shared<TIdIcmpv6Socket>(fd, false);
}

std::shared_ptr<TIdIcmpv6Socket> TIdIcmpv6Socket::OpenEcho() {
  const int fd = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMPV6);
  if (fd < 0)
    return nullptr;
  // IPV6_RECVERR queues routers' errors on the socket's error queue, where TakeQueuedErrorLocked
  // reads them.
  if (!SetOptions(fd, {IPV6_RECVHOPLIMIT, IPV6_RECVPKTINFO, IPV6_RECVERR}))
    return Refused(fd);
  return std::make_shared<TIdIcmpv6Socket>(fd, true);
}

void TIdIcmpv6Socket::SetTimeToLive(std::int32_t hops) {
  // Skips the system call when the hop limit is unchanged; starting at -1, a first call with -1
  // makes none. The cache is updated only after the option call returns, so a raising call is
  // retried next time.
  if (hops == FAppliedHops)
    return;
  IdSetIntOption(FFd, IPPROTO_IPV6, IPV6_UNICAST_HOPS, hops);
  FAppliedHops = hops;
}

void TIdIcmpv6Socket::Send(const QString &address, int port, std::span<const std::uint8_t> bytes) {
  sockaddr_in6 sa{};
  if (!IdIpv6SocketAddress(address, port, sa))
    RaiseSocketError(WSAEINVAL);
  IdSendTo(FFd, reinterpret_cast<const sockaddr *>(&sa), sizeof sa, bytes);
  // Recorded only after the send returns, under its own lock because Receive reads it; an echo
  // socket rebuilds replies and queued errors from it.
  std::lock_guard lock(FRequestLock);
  FLastRequest.assign(bytes.begin(), bytes.end());
}

bool TIdIcmpv6Socket::HasPending() {
  std::lock_guard lock(FReceiveLock);
  return FHasPending;
}

bool TIdIcmpv6Socket::TakeWakeUp(short revents) {
  // On a raw socket, or with POLLIN set, data waits; an echo socket woken only by its error queue
  // may hold nothing of ours.
  if (!FEchoSocket || (revents & POLLIN))
    return true;
  // Only the error queue: a router's error, or nothing of ours.
  std::lock_guard lock(FReceiveLock);
  return TakeQueuedErrorLocked();
}

bool TIdIcmpv6Socket::TakeQueuedErrorLocked() {
  // An error already taken and not yet received still counts, so a second wake-up does not replace
  // it.
  if (FHasPending)
    return true;
  std::uint8_t quoted[MaxQuote];
  std::size_t n = 0;
  TIdReceivedMessage message;
  if (!IdTakeQueuedError(FFd, SO_EE_ORIGIN_ICMP6, quoted, message, n))
    return false;
  const TIdControlData data = message.ReadControl();
  const auto &offender = reinterpret_cast<const sockaddr_in6 &>(data.Offender);
  // When the offender is of another family, the source stays all zeros; the last field is the
  // address in the queued message's own name.
  const IdIcmpv6Datagram::TQueuedError error{
      offender.sin6_family == AF_INET6 ? IdIpv6Value(offender.sin6_addr) : TIdIpv6Address(), IdIpv6Value(data.Local6),
      data.Error.ee_type, data.Error.ee_code,
      IdIpv6Value(reinterpret_cast<const sockaddr_in6 &>(message.From).sin6_addr)};
  const auto quote = std::span(quoted, n);
  std::lock_guard request(FRequestLock);
  // Two passes: the conversion with an empty output gives the whole length, then the second call
  // writes into FPending sized to it.
  FPending.resize(IdIcmpv6Datagram::FromQueuedError(error, quote, FLastRequest, {}));
  IdIcmpv6Datagram::FromQueuedError(error, quote, FLastRequest, FPending);
  FHasPending = true;
  return true;
}

int TIdIcmpv6Socket::DeliverPending(std::span<std::uint8_t> buffer) {
  // Whatever does not fit in buffer is lost, because the pending copy is cleared; the next receive
  // reads the socket again.
  FHasPending = false;
  const int count = Delivered(FPending.size(), buffer);
  std::copy_n(FPending.begin(), count, buffer.begin());
  FPending.clear();
  return count;
}

int TIdIcmpv6Socket::Receive(std::span<std::uint8_t> buffer) {
  std::lock_guard lock(FReceiveLock);
  // On an echo socket a queued error is handed over before any datagram.
  if (FEchoSocket && TakeQueuedErrorLocked())
    return DeliverPending(buffer);

  TIdReceivedMessage message;
  const ssize_t n = message.Receive(FFd, FArea.data(), FArea.size(), 0);
  if (n < 0) {
    // errno is kept before the error queue is read, since reading it may change errno. An error
    // that arrived meanwhile is handed over instead of raising, for instance when a would-block
    // receive meets an error waiting only on the queue.
    const int err = errno;
    if (FEchoSocket && TakeQueuedErrorLocked())
      return DeliverPending(buffer);
    RaiseLastErrno(err);
  }
  const TIdControlData data = message.ReadControl();
  const IdIcmpv6Datagram::TMessageInfo info{IdIpv6Value(reinterpret_cast<const sockaddr_in6 &>(message.From).sin6_addr),
                                            IdIpv6Value(data.Local6), data.Ttl};
  const auto icmp = std::span(FArea).first(static_cast<std::size_t>(n));
  std::lock_guard request(FRequestLock);
  // A raw socket's messages carry our identifier already.
  const auto lastRequest = FEchoSocket ? std::span<const std::uint8_t>(FLastRequest) : std::span<const std::uint8_t>();
  // The conversion returns the whole datagram's length; Delivered cuts it to what buffer took.
  return Delivered(IdIcmpv6Datagram::FromMessage(info, icmp, lastRequest, buffer), buffer);
}

bool TIdIcmpv6Socket::Recycle() {
  // Drops an error taken but not yet received, then empties the socket's own queue; the result
  // says whether the socket can be reused.
  std::lock_guard lock(FReceiveLock);
  FHasPending = false;
  FPending.clear();
  return IdDropWaiting(FFd);
}

void TIdIcmpv6Socket::Close() {
  // Shutting down sending first, as a connected socket would want, only
  // ever fails on a socket that is not connected: left out.
  close(FFd);
}
