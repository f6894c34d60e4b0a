#pragma once

// An ICMP echo socket ("ping socket": SOCK_DGRAM, IPPROTO_ICMP), which the
// system may grant where it refuses raw sockets (net.ipv4.ping_group_range
// admits the user's group). It carries the echo client's traffic too, but
// hands over what arrives differently: the ICMP message alone, and routers'
// errors through the socket's error queue. This class turns both into the
// datagrams a raw socket would have given (IdPingDatagram), so nothing above
// the socket services can tell the two apart.
//
// The stack makes one for each echo socket it opens and asks it for every
// receive on that socket; it does not own the descriptor.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

class TIdPingSocket {
public:
  // An echo socket with the control data the conversion needs: the
  // time-to-live, type of service and our own address of what arrives, and
  // routers' errors queued. -1 when the system refuses one.
  static int Open();

  explicit TIdPingSocket(int fd) : FFd(fd) {}

  TIdPingSocket(const TIdPingSocket &) = delete;
  TIdPingSocket &operator=(const TIdPingSocket &) = delete;

  // A request just sent: the replies and quotes get its identifier back.
  void Sent(std::span<const std::uint8_t> request);

  // Whether a router's error, taken off the queue, waits to be received.
  bool HasPending();
  // For a wait that found the socket in error: takes the oldest router's
  // error off the queue, dropping entries of other origins (a send refused
  // was reported by the send). True when one then waits to be received.
  bool TakeQueuedError();

  // The next datagram as a raw socket's receive gives it: what fits in
  // buffer, and that count. Routers' errors come first. Raises
  // EIdSocketError.
  int Receive(std::uint8_t *buffer, int length);

private:
  bool TakeQueuedErrorLocked(); // FReceiveLock held
  int DeliverPending(std::uint8_t *buffer, int length);

  const int FFd;

  std::mutex FRequestLock;
  std::vector<std::uint8_t> FLastRequest;

  // Receives, the area and the error waiting in it: one receive at a time.
  std::mutex FReceiveLock;
  // The message being received, or the waiting error already turned into
  // its datagram. Large enough for any IPv4 datagram.
  std::array<std::uint8_t, 65535> FArea;
  bool FPending = false;
  std::size_t FPendingLength = 0;
};
