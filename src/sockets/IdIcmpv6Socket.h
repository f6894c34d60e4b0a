#pragma once

// An ICMPv6 socket of the echo client: a raw one (SOCK_RAW, IPPROTO_ICMPV6)
// where the system grants it, else an ICMPv6 echo socket ("ping socket",
// SOCK_DGRAM, granted by the same net.ipv4.ping_group_range as the IPv4
// one). Either hands over ICMPv6 messages without the IPv6 header; this
// class puts one in front (source, our address, the hop limit received),
// so everything above the socket services reads IPv6 datagrams as on the
// wire (IdIcmpv6Datagram.h). On an echo socket it also does what
// TIdPingSocket does for IPv4: routers' errors come out of the error queue
// as the datagrams a raw socket would have given, and replies get the
// request's identifier back.
//
// The stack keeps one for each ICMPv6 socket it opens; it does not own the
// descriptor.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class TIdIcmpv6Socket {
public:
  // The raw ICMPv6 socket rawFd (from the helper or opened directly), or,
  // when it is -1 with errno EPERM or EACCES, an echo socket instead; raises
  // EIdSocketError with the raw socket's refusal when neither is allowed.
  static std::shared_ptr<TIdIcmpv6Socket> Open(int rawFd);
  // A raw ICMPv6 socket obtained elsewhere, made ready: only echo replies,
  // unreachables and time-exceeded messages pass its filter, and the hop
  // limit of each comes along. Raises, closing fd, when it cannot be set up.
  static std::shared_ptr<TIdIcmpv6Socket> AdoptRaw(int fd);

  TIdIcmpv6Socket(int fd, bool echoSocket) : FFd(fd), FEchoSocket(echoSocket) {}
  TIdIcmpv6Socket(const TIdIcmpv6Socket &) = delete;
  TIdIcmpv6Socket &operator=(const TIdIcmpv6Socket &) = delete;

  int Fd() const { return FFd; }
  bool IsEchoSocket() const { return FEchoSocket; }

  void SetHopLimit(int hops);
  // Raises as the IPv4 send does: WSAEINVAL for a text that is no IPv6
  // address, "Package Size Too Big." and "Not all bytes sent." as
  // EIdException.
  void Send(const QString &address, int port, const std::uint8_t *data, int length);
  bool Wait(int ms);
  int Receive(std::uint8_t *buffer, int length);

private:
  bool TakeQueuedErrorLocked(); // FReceiveLock held
  int DeliverPending(std::uint8_t *buffer, int length);

  const int FFd;
  const bool FEchoSocket;

  std::mutex FRequestLock;
  std::vector<std::uint8_t> FLastRequest;

  std::mutex FReceiveLock;
  std::array<std::uint8_t, 65535> FArea{};
  std::vector<std::uint8_t> FPending; // a router's error taken off the queue, as its datagram
  bool FHasPending = false;
};
