#pragma once

// One open socket of the echo client, whichever way it sends. Each hands
// over what arrives as the datagram a raw socket of its family would have
// given (an IPv6 header in front of ICMPv6), so nothing above the socket
// services can tell them apart. The stack (TIdStackLinux) chooses the way
// once per family, opens the right one and delegates every call.
//
// Who is who:
// - TIdPingSocket: the kernel's IPv4 echo socket (SOCK_DGRAM, "ping
//   socket"), where net.ipv4.ping_group_range admits the user.
// - TIdRawIpv4Socket: a raw IPv4 socket of this process (root, or
//   CAP_NET_RAW).
// - TIdIcmpv6Socket: either kind for ICMPv6 (IsEchoSocket tells which).
// - TIdProberSocket: either family, through the prober. "The prober" is
//   the small helper program (src/helper, zeruzodevororaz-icmp-helper)
//   that alone holds the right to raw sockets and sends the echoes itself;
//   TIdProber is the window's side that finds it and starts it, and
//   TIdProbeChannel the running prober with the pair it is spoken to over.
//
// Several may be open and waited on at once: a wait over several polls
// each one's PollDescriptor, takes HasPending as already readable, and asks
// TakeWakeUp what each wake-up means.

#include <QString>

#include <cstdint>
#include <span>

class TIdEchoSocket {
public:
  virtual ~TIdEchoSocket() = default;

  // The descriptor a poll watches (POLLIN); unique while the socket is open.
  virtual int PollDescriptor() const = 0;
  // Something waits to be received without polling.
  virtual bool HasPending() = 0;
  // What a poll found (its revents): true when something now waits to be
  // received; false when the wake-up brought nothing of ours.
  virtual bool TakeWakeUp(short revents) = 0;

  virtual void SetTimeToLive(std::int32_t ttl) = 0;
  // Raises EIdSocketError, or EIdException "Package Size Too Big." / "Not
  // all bytes sent.".
  virtual void Send(const QString &address, int port, std::span<const std::uint8_t> bytes) = 0;
  // Up to ms milliseconds (a negative time looks once).
  bool Wait(int ms);
  // The next datagram, cut to buffer; its length.
  virtual int Receive(std::span<std::uint8_t> buffer) = 0;
  // Ignores failures.
  virtual void Close() = 0;
  // Makes a socket its user closed fit to be opened again, with its options
  // as they are: whatever arrived for it since is dropped, as a fresh
  // socket would never have seen it. False when it cannot be used again
  // (then it is to be closed).
  virtual bool Recycle() = 0;
};
