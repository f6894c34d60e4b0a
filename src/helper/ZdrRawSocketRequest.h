#pragma once

// What the window's socket services and the raw-socket helper say to each
// other over their socket pair (SOCK_SEQPACKET: one message a datagram,
// never split or joined). Plain bytes over the C++ and C libraries only:
// the helper, which holds the right to open raw sockets, includes this file
// and nothing else of the program.
//
// Request, window to helper, 8 bytes:
//
//   0                 4         5        6          7
//  +-----------------+---------+--------+----------+--------+
//  | 'Z' 'D' 'R' 'q' | version | kind   | family   | count  |
//  +-----------------+---------+--------+----------+--------+
//
//   kind 1: open `count` (1 to MostSockets) raw ICMP sockets of the family,
//   AF_INET (ICMP) or AF_INET6 (ICMPv6). There is no other kind: the helper
//   opens nothing else. Each socket leaves the helper with an ICMP filter
//   that lets no message in, so that it stays empty until the window takes
//   it and lifts the filter.
//
// Reply, helper to window, 8 bytes, one for each request; the granted
// sockets travel beside it as the descriptors (1 to `count`: as many as the
// kernel granted) of an SCM_RIGHTS message:
//
//   0                 4         5        6
//  +-----------------+---------+--------+--------------------+
//  | 'Z' 'D' 'R' 'r' | version | result | errno (big-endian) |
//  +-----------------+---------+--------+--------------------+
//
//   result 0: granted, errno 0; result 1: the kernel refused even the
//   first socket, with errno.

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <sys/socket.h>

namespace ZdrRawSocketRequest {

constexpr std::size_t MessageSize = 8;
using TMessage = std::array<std::uint8_t, MessageSize>;

constexpr std::uint8_t Version = 1;
constexpr std::uint8_t KindOpenIcmp = 1;
constexpr int MostSockets = 16; // in one request
constexpr std::uint8_t ResultGranted = 0;
constexpr std::uint8_t ResultRefused = 1;

constexpr std::array<std::uint8_t, 4> RequestMagic{'Z', 'D', 'R', 'q'};
constexpr std::array<std::uint8_t, 4> ReplyMagic{'Z', 'D', 'R', 'r'};

// The families a request may name.
constexpr bool IsIcmpFamily(int family) { return family == AF_INET || family == AF_INET6; }

// The request for `count` raw ICMP sockets of family (AF_INET or AF_INET6).
constexpr TMessage Request(int family, int count = 1) {
  return {RequestMagic[0],
          RequestMagic[1],
          RequestMagic[2],
          RequestMagic[3],
          Version,
          KindOpenIcmp,
          static_cast<std::uint8_t>(family),
          static_cast<std::uint8_t>(count)};
}

struct TRequest {
  int Family = AF_UNSPEC; // AF_UNSPEC (0): not a well-formed request
  int Count = 0;
};

// What a request asks for; Family is AF_UNSPEC for anything but a
// well-formed request of this version: wrong length, magic, version, kind,
// family or count.
constexpr TRequest ParseRequest(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != MessageSize)
    return {};
  for (std::size_t k = 0; k < RequestMagic.size(); ++k)
    if (bytes[k] != RequestMagic[k])
      return {};
  if (bytes[4] != Version || bytes[5] != KindOpenIcmp || !IsIcmpFamily(bytes[6]) || bytes[7] < 1 ||
      bytes[7] > MostSockets)
    return {};
  return {bytes[6], bytes[7]};
}

// The reply that goes with granted sockets.
constexpr TMessage Granted() {
  return {ReplyMagic[0], ReplyMagic[1], ReplyMagic[2], ReplyMagic[3], Version, ResultGranted, 0, 0};
}

// The reply to a refused request. An errno that cannot travel (none, or
// past 16 bits) goes as EIO, so that a refusal never reads as a grant.
constexpr TMessage Refused(int error) {
  const int sent = error > 0 && error <= 0xFFFF ? error : EIO;
  return {ReplyMagic[0],
          ReplyMagic[1],
          ReplyMagic[2],
          ReplyMagic[3],
          Version,
          ResultRefused,
          static_cast<std::uint8_t>(sent >> 8),
          static_cast<std::uint8_t>(sent & 0xFF)};
}

struct TReply {
  bool Valid = false; // a well-formed reply of this version
  bool IsGranted = false;
  int Error = 0; // the refusal's errno, never 0 for a refusal
};

// A reply as the window reads it; Valid is false for anything else.
constexpr TReply ParseReply(std::span<const std::uint8_t> bytes) {
  TReply reply;
  if (bytes.size() != MessageSize || bytes[4] != Version)
    return reply;
  for (std::size_t k = 0; k < ReplyMagic.size(); ++k)
    if (bytes[k] != ReplyMagic[k])
      return reply;
  const int error = (bytes[6] << 8) | bytes[7];
  if (bytes[5] == ResultGranted && error == 0)
    reply = {true, true, 0};
  else if (bytes[5] == ResultRefused && error != 0)
    reply = {true, false, error};
  return reply;
}

} // namespace ZdrRawSocketRequest
