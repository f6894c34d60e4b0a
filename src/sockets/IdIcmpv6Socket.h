#pragma once

// An ICMPv6 socket of the echo client: an ICMPv6 echo socket ("ping
// socket", SOCK_DGRAM, granted by the same net.ipv4.ping_group_range as the
// IPv4 one) or a raw one (SOCK_RAW, IPPROTO_ICMPV6). Either hands over ICMPv6 messages without the IPv6 header; this
// class puts one in front (source, our address, the hop limit received),
// so everything above the socket services reads IPv6 datagrams as on the
// wire (IdIcmpv6Datagram.h). On an echo socket it also does what
// TIdPingSocket does for IPv4: routers' errors come out of the error queue
// as the datagrams a raw socket would have given, and replies get the
// request's identifier back.

#include "sockets/IdEchoSocket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class TIdIcmpv6Socket : public TIdEchoSocket {
public:
  // An ICMPv6 echo socket; null, errno set, when the system refuses one.
  static std::shared_ptr<TIdIcmpv6Socket> OpenEcho();
  // A raw ICMPv6 socket opened here, made ready: only echo replies,
  // unreachables and time-exceeded messages pass its filter, and the hop
  // limit of each comes along. Null, errno set, when it is refused.
  static std::shared_ptr<TIdIcmpv6Socket> OpenRaw();

  TIdIcmpv6Socket(int fd, bool echoSocket) : FFd(fd), FEchoSocket(echoSocket) {}
  TIdIcmpv6Socket(const TIdIcmpv6Socket &) = delete;
  TIdIcmpv6Socket &operator=(const TIdIcmpv6Socket &) = delete;

  bool IsEchoSocket() const { return FEchoSocket; }

  int PollDescriptor() const override { return FFd; }
  bool HasPending() override;
  bool TakeWakeUp(short revents) override;
  void SetTimeToLive(std::int32_t hops) override;
  // Raises as the IPv4 send does: WSAEINVAL for a text that is no IPv6
  // address, "Package Size Too Big." and "Not all bytes sent." as
  // EIdException.
  void Send(const QString &address, int port, std::span<const std::uint8_t> bytes) override;
  int Receive(std::span<std::uint8_t> buffer) override;
  void Close() override;
  bool Recycle() override;

private:
  bool TakeQueuedErrorLocked(); // FReceiveLock held
  int DeliverPending(std::span<std::uint8_t> buffer);

  const int FFd;
  const bool FEchoSocket;
  std::int32_t FAppliedHops = -1;

  std::mutex FRequestLock;
  std::vector<std::uint8_t> FLastRequest;

  std::mutex FReceiveLock;
  std::array<std::uint8_t, 65535> FArea{};
  std::vector<std::uint8_t> FPending; // a router's error taken off the queue, as its datagram
  bool FHasPending = false;
};
