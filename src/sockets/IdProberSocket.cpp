/*
 * Presents one registered slot on a shared prober channel as an echo socket. Send packs the
 * destination, time-to-live and echo bytes into a request for the channel. Receive takes the
 * socket's oldest arrival off the channel's queue, waiting a bounded time when none is there.
 * Wake-ups on the socket's own duplicated descriptor drive the channel's Pump, which sorts
 * arrivals to each socket's queue. Close unregisters and closes that descriptor once; Recycle
 * clears the socket's requests and answers so the socket can be used again.
 */
#include "sockets/IdProberSocket.h"

#include "sockets/IdAddressText.h"
#include "sockets/IdException.h"
#include "sockets/IdIpv6Resolver.h"
#include "sockets/IdProbeChannel.h"
#include "sockets/IdProberWaits.h"
#include "sockets/IdWinsockErrors.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace IdProbe;

TIdProberSocket::TIdProberSocket(std::shared_ptr<TIdProbeChannel> channel, int family)
    : FChannel(std::move(channel)), FFamily(family) {
  // Register raises when the channel is already broken, so no socket is built on an ended prober.
  FSocket = FChannel->Register(FPollDescriptor);
}

TIdProberSocket::~TIdProberSocket() { Close(); }

bool TIdProberSocket::HasPending() { return FChannel->HasAnswer(FSocket); }

bool TIdProberSocket::TakeWakeUp(short) {
  // The revents are not looked at: the wake-up comes from the shared pair and may carry another
  // socket's answer. Pump reads one message, and the wait goes on unless this socket now has
  // something queued.
  FChannel->Pump();
  return FChannel->HasAnswer(FSocket);
}

void TIdProberSocket::SetTimeToLive(std::int32_t ttl) {
  // The prober takes 1 to 255; the kernel refuses the rest alike.
  if (ttl < 1 || ttl > 255)
    IdWinsock::RaiseLastErrno(EINVAL);
  // Kept until the next Send; nothing is asked of the system here.
  FTtl = ttl;
}

void TIdProberSocket::Send(const QString &address, int, std::span<const std::uint8_t> bytes) {
  TRequest request;
  request.Family = FFamily == AF_INET6 ? FamilyIpv6 : FamilyIpv4;
  request.Hops = static_cast<std::uint8_t>(FTtl);
  request.WaitMs = IdProberWaits::ProbeKeptMs;
  if (FFamily == AF_INET6) {
    sockaddr_in6 sa{};
    if (!IdIpv6SocketAddress(address, 0, sa))
      IdWinsock::RaiseSocketError(IdWinsock::WSAEINVAL);
    std::memcpy(request.Destination.data(), &sa.sin6_addr, 16);
    // The request carries the scope in 16 bits, so a larger interface index is refused rather than
    // cut.
    if (sa.sin6_scope_id > 0xFFFF)
      IdWinsock::RaiseSocketError(IdWinsock::WSAEINVAL);
    request.Scope = static_cast<std::uint16_t>(sa.sin6_scope_id);
  } else {
    const auto quad = IdAddressText::ParseDottedQuad(address);
    if (!quad)
      IdWinsock::RaiseSocketError(IdWinsock::WSAEINVAL);
    // The parsed address is in host order: 0xC0A80102 becomes the bytes 192, 168, 1, 2.
    const std::uint32_t parsed = *quad;
    request.Destination = {static_cast<std::uint8_t>(parsed >> 24), static_cast<std::uint8_t>(parsed >> 16),
                           static_cast<std::uint8_t>(parsed >> 8), static_cast<std::uint8_t>(parsed)};
  }
  // The echo must be exactly EchoSize bytes: a longer one gets the "Package Size Too Big." error,
  // a shorter one WSAEINVAL.
  if (bytes.size() > EchoSize)
    throw EIdException(QCoreApplication::translate("IdSocketCalls", "Package Size Too Big."));
  if (bytes.size() < EchoSize)
    IdWinsock::RaiseSocketError(IdWinsock::WSAEINVAL);
  std::copy(bytes.begin(), bytes.end(), request.Echo.begin());
  FChannel->Send(FSocket, request);
}

int TIdProberSocket::Receive(std::span<std::uint8_t> buffer) {
  std::vector<std::uint8_t> datagram;
  // The first take raises a queued refusal or failure of a send before any waiting. The second
  // take follows only when Wait reports readiness within ReceiveMs; otherwise the receive fails
  // with ETIMEDOUT.
  if (!FChannel->TakeAnswer(FSocket, datagram)) {
    // Nothing came yet: as a raw socket's receive, wait for it (bounded).
    if (!Wait(IdProberWaits::ReceiveMs) || !FChannel->TakeAnswer(FSocket, datagram))
      IdWinsock::RaiseLastErrno(ETIMEDOUT);
  }
  // A short buffer gets only the head of the datagram; the rest is lost.
  const std::size_t count = std::min(buffer.size(), datagram.size());
  std::copy_n(datagram.begin(), count, buffer.begin());
  return static_cast<int>(count);
}

bool TIdProberSocket::Recycle() {
  // A closed socket, or one on a broken channel, is refused reuse.
  if (FPollDescriptor < 0 || FChannel->IsBroken())
    return false;
  FChannel->Forget(FSocket);
  return true;
}

void TIdProberSocket::Close() {
  // The destructor also calls Close, so the descriptor check keeps the socket from being
  // unregistered and closed twice.
  if (FPollDescriptor < 0)
    return;
  FChannel->Unregister(FSocket);
  close(FPollDescriptor);
  FPollDescriptor = -1;
}
