#pragma once

// An ICMP echo socket ("ping socket": SOCK_DGRAM, IPPROTO_ICMP), which the
// system grants where net.ipv4.ping_group_range admits the user's group.
// It carries the echo client's traffic too, but hands over what arrives
// differently: the ICMP message alone, and routers' errors through the
// socket's error queue. This class turns both into the datagrams a raw
// socket would have given (IdPingDatagram), so nothing above the socket
// services can tell the two apart.

#include "sockets/IdEchoSocket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class TIdPingSocket : public TIdEchoSocket {
public:
  // An echo socket with the control data the conversion needs: the
  // time-to-live, type of service and our own address of what arrives, and
  // routers' errors queued. Null, errno set, when the system refuses one.
  static std::shared_ptr<TIdPingSocket> Open();

  explicit TIdPingSocket(int fd) : FFd(fd) {}
  TIdPingSocket(const TIdPingSocket &) = delete;
  TIdPingSocket &operator=(const TIdPingSocket &) = delete;

  int PollDescriptor() const override { return FFd; }
  bool HasPending() override;
  // An error alone means the queue holds something: a router's error is
  // taken off it, entries of other origins (a send refused was reported by
  // the send) are dropped.
  bool TakeWakeUp(short revents) override;
  void SetTimeToLive(std::int32_t ttl) override;
  void Send(const QString &address, int port, std::span<const std::uint8_t> bytes) override;
  // Routers' errors come first. Raises EIdSocketError.
  int Receive(std::span<std::uint8_t> buffer) override;
  void Close() override;
  bool Recycle() override;

private:
  bool TakeQueuedErrorLocked(); // FReceiveLock held
  int DeliverPending(std::span<std::uint8_t> buffer);

  const int FFd;
  std::int32_t FAppliedTtl = -1;

  std::mutex FRequestLock;
  std::vector<std::uint8_t> FLastRequest;

  // Receives, the area and the error waiting in it: one receive at a time.
  std::mutex FReceiveLock;
  // The message being received, or the waiting error already turned into
  // its datagram. Large enough for any IPv4 datagram.
  std::array<std::uint8_t, 65535> FArea;
  bool FPending = false;
  std::size_t FPendingLength = 0;
  // Whether the error queue may hold something: the last wait saw an error,
  // or no wait came before the receive.
  bool FMayHoldError = true;
};
