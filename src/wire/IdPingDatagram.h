#pragma once

// What an ICMP datagram socket ("ping socket") delivers, turned into the
// datagram a raw socket would have delivered for the same traffic. Pure code
// over bytes and the values the kernel hands over beside them: no socket in
// here, so tests and the fuzzer feed it directly.
//
// A ping socket differs from the raw socket in three ways that the callers
// above the socket services must not see:
// - it hands over the ICMP message without the IP header;
// - it puts its own identifier into every request it sends (and only passes
//   on replies that carry it);
// - routers' errors about our requests (time exceeded, destination
//   unreachable...) come through the socket's error queue, as an errno with
//   the ICMP type and code, the router's address and the quoted request.
//
// The datagrams built here:
//
//   reply:  +----------------------+---------------------------------------+
//           | IPv4 header, 20 bytes| ICMP message as received, identifier  |
//           | peer -> us, TTL      | put back to the request's own         |
//           +----------------------+---------------------------------------+
//
//   error:  +----------------------+--------------+----------------------+---------------------+
//           | IPv4 header, 20 bytes| type, code,  | IPv4 header, 20 bytes| the request as the  |
//           | router -> us, TTL    | checksum, 4  | us -> destination    | router quoted it,   |
//           |                      | bytes of info| (synthesised)        | identifier restored |
//           +----------------------+--------------+----------------------+---------------------+
//
// What the socket does not tell is filled with fixed values: no header
// options; identification and flags/fragment-offset words are those of
// TIdIpv4Header::ForIcmp; the quoted header's time-to-live, which the
// request had left when it reached the router, is 1, and its type of
// service 0 (the socket's own); its source address is ours as the error's
// header names it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace IdPingDatagram {

constexpr std::uint8_t FixedQuotedTtl = 1;

// An echo reply as a ping socket received it. Addresses in host order.
struct TReplyInfo {
  std::uint32_t Source = 0;      // the sender (msg_name)
  std::uint32_t Destination = 0; // our address the reply was sent to (IP_PKTINFO)
  std::uint8_t Ttl = 0;          // the reply's time-to-live (IP_RECVTTL)
  std::uint8_t Tos = 0;          // the reply's type of service (IP_RECVTOS)
};

// One entry of the socket's error queue that came from an ICMP message.
// Addresses in host order.
struct TQueuedError {
  std::uint32_t Offender = 0;           // the router that sent it (SO_EE_OFFENDER)
  std::uint32_t Destination = 0;        // our address the error was sent to (IP_PKTINFO)
  std::uint8_t Ttl = 0;                 // the error's time-to-live (IP_RECVTTL)
  std::uint8_t Tos = 0;                 // the error's type of service (IP_RECVTOS)
  std::uint8_t Type = 0;                // ee_type
  std::uint8_t Code = 0;                // ee_code
  std::uint32_t Info = 0;               // ee_info: MTU, pointer or gateway, by type
  std::uint32_t RequestDestination = 0; // where the offending request went (msg_name)
};

using TBytes = std::span<const std::uint8_t>;
using TArea = std::span<std::uint8_t>;

// Both conversions write the datagram into out as far as it fits, like a
// raw socket's receive into a short area, and give its whole length.

// message: the ICMP message as read from the socket. lastRequest: the ICMP
// message last sent on the socket, as the caller gave it; its identifier goes
// into the reply (and the checksum is adjusted to match). Without a request
// of at least 6 bytes the identifier stays as received.
std::size_t FromReply(const TReplyInfo &info, TBytes message, TBytes lastRequest, TArea out);

// quoted: the bytes read from the error queue, the offending request's ICMP
// message as far as the router quoted it. Its identifier is restored from
// lastRequest; the rest stays as quoted, however short, so the quote is
// judged as a raw socket's would be.
std::size_t FromQueuedError(const TQueuedError &error, TBytes quoted, TBytes lastRequest, TArea out);

} // namespace IdPingDatagram
