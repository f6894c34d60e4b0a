#pragma once

// What an ICMPv6 socket delivers, turned into the datagram the
// classification reads (IdIcmpv6Classify.h): the IPv6 header the socket
// leaves off put back in front. Pure code over bytes and the values the
// kernel hands over beside them, so tests and the fuzzer feed it directly.
//
// A raw ICMPv6 socket and an echo socket ("ping socket") both hand over
// the ICMPv6 message without its IPv6 header. The echo socket also, as its
// IPv4 twin does (IdPingDatagram.h), puts its own identifier into every
// request it sends and reports routers' errors about our requests through
// its error queue.
//
//   message: +----------------------+-------------------------------------+
//            | IPv6 header, 40 bytes| ICMPv6 message as received; on an   |
//            | peer -> us, hop limit| echo socket, the request's identifier|
//            +----------------------+-------------------------------------+
//
//   error:   +----------------------+--------------+----------------------+-------------------+
//            | IPv6 header, 40 bytes| type, code,  | IPv6 header, 40 bytes| the request as the|
//            | router -> us,        | checksum,    | us -> destination,   | router quoted it, |
//            | hop limit 64         | 4 zero bytes | hop limit 1          | identifier restored|
//            +----------------------+--------------+----------------------+-------------------+
//
// A message keeps the checksum it came with (the identifier put back is
// not summed again); an error's checksum is computed over the pseudo-header
// of router and us.

#include "wire/IdIpv6Address.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace IdIcmpv6Datagram {

// The error queue does not tell the hop limit a router's error arrived
// with; its datagram carries this one.
constexpr std::uint8_t QueuedErrorHopLimit = 64;
// The quoted request's hop limit as the router saw it: spent.
constexpr std::uint8_t FixedQuotedHopLimit = 1;

// An ICMPv6 message as the socket received it.
struct TMessageInfo {
  TIdIpv6Address Source;      // the sender (msg_name)
  TIdIpv6Address Destination; // our address it was sent to (IPV6_PKTINFO)
  std::uint8_t HopLimit = 0;  // IPV6_HOPLIMIT
};

// One entry of an echo socket's error queue that came from an ICMPv6 message.
struct TQueuedError {
  TIdIpv6Address Offender;           // the router that sent it (SO_EE_OFFENDER)
  TIdIpv6Address Destination;        // our address the error was sent to (IPV6_PKTINFO)
  std::uint8_t Type = 0;             // ee_type
  std::uint8_t Code = 0;             // ee_code
  TIdIpv6Address RequestDestination; // where the offending request went (msg_name)
};

using TBytes = std::span<const std::uint8_t>;
using TArea = std::span<std::uint8_t>;

// Both conversions write the datagram into out as far as it fits and give
// its whole length. lastRequest: the ICMPv6 message last sent on an echo
// socket, whose identifier goes into what is delivered when both reach it;
// empty for a raw socket, whose messages stay as they came.

std::size_t FromMessage(const TMessageInfo &info, TBytes message, TBytes lastRequest, TArea out);

// quoted: the bytes read from the error queue, the offending request as far
// as the router quoted it.
std::size_t FromQueuedError(const TQueuedError &error, TBytes quoted, TBytes lastRequest, TArea out);

} // namespace IdIcmpv6Datagram
