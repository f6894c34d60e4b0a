#pragma once

// One open socket of the echo client, whichever way it sends: a raw IPv4
// socket, an IPv4 echo socket, a raw ICMPv6 socket, an ICMPv6 echo socket,
// or a probe channel of the prober. Each hands over what arrives as the
// datagram a raw socket of its family would have given (an IPv6 header in
// front of ICMPv6), so nothing above the socket services can tell them
// apart. The stack opens the right one and delegates every call.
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
};
