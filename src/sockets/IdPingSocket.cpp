#include "sockets/IdPingSocket.h"

#include "sockets/IdSocketCalls.h"
#include "sockets/IdWinsockErrors.h"
#include "wire/IdPingDatagram.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

// A router's quote is at most what fits in 576 bytes; this is ample.
constexpr std::size_t MaxQuote = 1024;

std::uint32_t HostOrder(const in_addr &address) { return ntohl(address.s_addr); }

} // namespace

std::shared_ptr<TIdPingSocket> TIdPingSocket::Open() {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0)
    return nullptr;
  const int on = 1;
  for (const int option : {IP_RECVTTL, IP_RECVTOS, IP_PKTINFO, IP_RECVERR}) {
    if (setsockopt(fd, IPPROTO_IP, option, &on, sizeof on) != 0) {
      const int err = errno;
      close(fd);
      errno = err;
      return nullptr;
    }
  }
  return std::make_shared<TIdPingSocket>(fd);
}

void TIdPingSocket::SetTimeToLive(std::int32_t ttl) {
  // The echo client sets the time-to-live before every use of its socket;
  // the system is asked only when the value changes.
  if (ttl == FAppliedTtl)
    return;
  IdSetIntOption(FFd, IPPROTO_IP, IP_TTL, ttl);
  FAppliedTtl = ttl;
}

void TIdPingSocket::Send(const QString &address, int port, std::span<const std::uint8_t> bytes) {
  IdSendToDottedQuad(FFd, address, port, bytes);
  std::lock_guard lock(FRequestLock);
  // Assigned over the last one: after the first send the room is there.
  FLastRequest.assign(bytes.begin(), bytes.end());
}

bool TIdPingSocket::HasPending() {
  std::lock_guard lock(FReceiveLock);
  return FPending;
}

bool TIdPingSocket::TakeWakeUp(short revents) {
  std::lock_guard lock(FReceiveLock);
  FMayHoldError = (revents & POLLERR) != 0;
  if ((revents & (POLLIN | POLLERR)) != POLLERR)
    return true;
  return TakeQueuedErrorLocked();
}

bool TIdPingSocket::TakeQueuedErrorLocked() {
  if (FPending)
    return true;
  std::uint8_t quoted[MaxQuote];
  std::size_t n = 0;
  TIdReceivedMessage message;
  if (!IdTakeQueuedError(FFd, SO_EE_ORIGIN_ICMP, quoted, message, n))
    return false;
  const TIdControlData data = message.ReadControl();
  IdPingDatagram::TQueuedError error;
  const auto &offender = reinterpret_cast<const sockaddr_in &>(data.Offender);
  error.Offender = offender.sin_family == AF_INET ? HostOrder(offender.sin_addr) : 0;
  error.Destination = HostOrder(data.Local4);
  error.Ttl = data.Ttl;
  error.Tos = data.Tos;
  error.Type = data.Error.ee_type;
  error.Code = data.Error.ee_code;
  error.Info = data.Error.ee_info;
  error.RequestDestination = HostOrder(reinterpret_cast<const sockaddr_in &>(message.From).sin_addr);
  std::lock_guard request(FRequestLock);
  FPendingLength =
      std::min(IdPingDatagram::FromQueuedError(error, std::span(quoted, n), FLastRequest, FArea), FArea.size());
  FPending = true;
  return true;
}

int TIdPingSocket::DeliverPending(std::span<std::uint8_t> buffer) {
  const std::size_t count = std::min(FPendingLength, buffer.size());
  std::copy_n(FArea.begin(), count, buffer.begin());
  FPending = false;
  return static_cast<int>(count);
}

int TIdPingSocket::Receive(std::span<std::uint8_t> buffer) {
  std::lock_guard lock(FReceiveLock);
  // A router's error waiting in the queue comes first: while it waits, the
  // socket's pending error would fail the plain receive. The queue is
  // looked at only when the wait saw an error, or there was no wait.
  const bool mayHoldError = std::exchange(FMayHoldError, true);
  if ((FPending || mayHoldError) && TakeQueuedErrorLocked())
    return DeliverPending(buffer);

  TIdReceivedMessage message;
  const ssize_t n = message.Receive(FFd, FArea.data(), FArea.size(), 0);
  if (n < 0) {
    const int err = errno;
    // An error that came in after the wait fails the plain receive; it is
    // the datagram to give.
    if (TakeQueuedErrorLocked())
      return DeliverPending(buffer);
    IdWinsock::RaiseLastErrno(err);
  }
  const TIdControlData data = message.ReadControl();
  IdPingDatagram::TReplyInfo info;
  info.Source = HostOrder(reinterpret_cast<const sockaddr_in &>(message.From).sin_addr);
  info.Destination = HostOrder(data.Local4);
  info.Ttl = data.Ttl;
  info.Tos = data.Tos;
  std::lock_guard request(FRequestLock);
  const std::size_t whole =
      IdPingDatagram::FromReply(info, std::span(FArea).first(static_cast<std::size_t>(n)), FLastRequest, buffer);
  return static_cast<int>(std::min(whole, buffer.size()));
}

bool TIdPingSocket::Recycle() {
  std::lock_guard lock(FReceiveLock);
  FPending = false;
  FMayHoldError = true;
  return IdDropWaiting(FFd);
}

void TIdPingSocket::Close() {
  // Shutting down sending first, as a connected socket would want, only
  // ever fails on a socket that is not connected: left out.
  close(FFd);
}
