#include "sockets/IdPingSocket.h"

#include "sockets/IdWinsockErrors.h"
#include "wire/IdPingDatagram.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Room for the control messages an echo socket sends along: IP_TTL, IP_TOS,
// IP_PKTINFO, and for the error queue IP_RECVERR with the offender address.
constexpr std::size_t ControlSpace = CMSG_SPACE(sizeof(int)) + CMSG_SPACE(1) + CMSG_SPACE(sizeof(in_pktinfo)) +
                                     CMSG_SPACE(sizeof(sock_extended_err) + sizeof(sockaddr_in)) + 64;

// A router's quote is at most what fits in 576 bytes; this is ample.
constexpr std::size_t MaxQuote = 1024;

// Error-queue entries of other origins dropped in one go; the kernel bounds
// the queue anyway.
constexpr int MaxErrorsPerTake = 64;

// What the control messages of one receive on an echo socket say.
struct TControlData {
  std::uint32_t Destination = 0; // host order
  std::uint8_t Ttl = 0;
  std::uint8_t Tos = 0;
  bool HasError = false;
  sock_extended_err Error{};
  std::uint32_t Offender = 0; // host order
};

// Picks what the conversion needs out of the control messages received.
TControlData ReadControl(msghdr &msg) {
  TControlData data;
  for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level != IPPROTO_IP)
      continue;
    const std::size_t size = c->cmsg_len - CMSG_LEN(0);
    if (c->cmsg_type == IP_TTL && size >= sizeof(int)) {
      int ttl = 0;
      std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
      data.Ttl = static_cast<std::uint8_t>(ttl);
    } else if (c->cmsg_type == IP_TOS && size >= 1) {
      data.Tos = *CMSG_DATA(c);
    } else if (c->cmsg_type == IP_PKTINFO && size >= sizeof(in_pktinfo)) {
      in_pktinfo info{};
      std::memcpy(&info, CMSG_DATA(c), sizeof info);
      data.Destination = ntohl(info.ipi_addr.s_addr);
    } else if (c->cmsg_type == IP_RECVERR && size >= sizeof(sock_extended_err)) {
      std::memcpy(&data.Error, CMSG_DATA(c), sizeof data.Error);
      data.HasError = true;
      if (size >= sizeof(sock_extended_err) + sizeof(sockaddr_in)) {
        sockaddr_in offender{};
        std::memcpy(&offender, CMSG_DATA(c) + sizeof(sock_extended_err), sizeof offender);
        if (offender.sin_family == AF_INET)
          data.Offender = ntohl(offender.sin_addr.s_addr);
      }
    }
  }
  return data;
}

// One message off an echo socket, with the address it names (its sender;
// for a queued error, where the request went) and its control data
// (ReadControl reads Msg).
struct TReceivedMessage {
  sockaddr_in From{};
  alignas(cmsghdr) char Control[ControlSpace];
  iovec Part{};
  msghdr Msg{};

  // Receives into data, at most size bytes, resumed after a signal.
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

} // namespace

int TIdPingSocket::Open() {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0)
    return -1;
  const int on = 1;
  for (const int option : {IP_RECVTTL, IP_RECVTOS, IP_PKTINFO, IP_RECVERR}) {
    if (setsockopt(fd, IPPROTO_IP, option, &on, sizeof on) != 0) {
      close(fd);
      return -1;
    }
  }
  return fd;
}

void TIdPingSocket::Sent(std::span<const std::uint8_t> request) {
  std::lock_guard lock(FRequestLock);
  // Assigned over the last one: after the first send the room is there.
  FLastRequest.assign(request.begin(), request.end());
}

bool TIdPingSocket::HasPending() {
  std::lock_guard lock(FReceiveLock);
  return FPending;
}

bool TIdPingSocket::TakeQueuedError() {
  std::lock_guard lock(FReceiveLock);
  return TakeQueuedErrorLocked();
}

bool TIdPingSocket::TakeQueuedErrorLocked() {
  if (FPending)
    return true;
  bool queueEmpty = true;
  for (int k = 0; k < MaxErrorsPerTake && !FPending; ++k) {
    std::uint8_t quoted[MaxQuote];
    TReceivedMessage message;
    const ssize_t n = message.Receive(FFd, quoted, sizeof quoted, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 0)
      break;
    queueEmpty = false;
    const TControlData data = ReadControl(message.Msg);
    if (!data.HasError || data.Error.ee_origin != SO_EE_ORIGIN_ICMP)
      continue;
    IdPingDatagram::TQueuedError error;
    error.Offender = data.Offender;
    error.Destination = data.Destination;
    error.Ttl = data.Ttl;
    error.Tos = data.Tos;
    error.Type = data.Error.ee_type;
    error.Code = data.Error.ee_code;
    error.Info = data.Error.ee_info;
    error.RequestDestination = ntohl(message.From.sin_addr.s_addr);
    std::lock_guard request(FRequestLock);
    FPendingLength = std::min(
        IdPingDatagram::FromQueuedError(error, std::span(quoted, static_cast<std::size_t>(n)), FLastRequest, FArea),
        FArea.size());
    FPending = true;
  }
  if (queueEmpty) {
    // A pending socket error with nothing queued would keep poll reporting
    // one and fail the next receive: read it, and so clear it.
    int ignored = 0;
    socklen_t size = sizeof ignored;
    getsockopt(FFd, SOL_SOCKET, SO_ERROR, &ignored, &size);
  }
  return FPending;
}

int TIdPingSocket::DeliverPending(std::uint8_t *buffer, int length) {
  const std::size_t count = std::min(FPendingLength, static_cast<std::size_t>(length));
  std::copy_n(FArea.begin(), count, buffer);
  FPending = false;
  return static_cast<int>(count);
}

int TIdPingSocket::Receive(std::uint8_t *buffer, int length) {
  std::lock_guard lock(FReceiveLock);
  // A router's error waiting in the queue comes first: while it waits, the
  // socket's pending error would fail the plain receive.
  if (TakeQueuedErrorLocked())
    return DeliverPending(buffer, length);

  TReceivedMessage message;
  const ssize_t n = message.Receive(FFd, FArea.data(), FArea.size(), 0);
  if (n < 0) {
    const int err = errno;
    // An error that came in after the wait fails the plain receive; it is
    // the datagram to give.
    if (TakeQueuedErrorLocked())
      return DeliverPending(buffer, length);
    IdWinsock::RaiseLastErrno(err);
  }
  const TControlData data = ReadControl(message.Msg);
  IdPingDatagram::TReplyInfo info;
  info.Source = ntohl(message.From.sin_addr.s_addr);
  info.Destination = data.Destination;
  info.Ttl = data.Ttl;
  info.Tos = data.Tos;
  std::lock_guard request(FRequestLock);
  const std::size_t whole =
      IdPingDatagram::FromReply(info, std::span(FArea).first(static_cast<std::size_t>(n)), FLastRequest,
                                std::span(buffer, static_cast<std::size_t>(length)));
  return static_cast<int>(std::min(whole, static_cast<std::size_t>(length)));
}
