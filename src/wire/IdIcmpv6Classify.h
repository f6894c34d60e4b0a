#pragma once

// Classifying an ICMPv6 datagram: is it the answer to the echo being
// waited for? The datagram is laid out as on the wire, a 40-byte IPv6
// header (no extension headers) and then the ICMPv6 message; the socket
// services put the header in front of what an ICMPv6 socket hands over.
//
// Only three kinds of message can be the answer:
// - an echo reply (129) carrying our identifier, the awaited sequence
//   number and the stamp of the request this echo sent;
// - a destination unreachable (1) or time exceeded (3) that quotes our
//   echo request (128) to the same three values, the stamp only where
//   the quote reaches it.
// Everything else (echo requests, neighbour discovery, a late reply to an
// earlier echo, a foreign identifier, anything cut short) is passed over.

#include "wire/IdIcmpClassify.h"
#include "wire/IdReplyStatus.h"

#include <cstdint>

namespace IdIcmpv6Type {
constexpr std::uint8_t Unreachable = 1;
constexpr std::uint8_t PacketTooBig = 2;
constexpr std::uint8_t TimeExceeded = 3;
constexpr std::uint8_t ParameterProblem = 4;
constexpr std::uint8_t EchoRequest = 128;
constexpr std::uint8_t EchoReply = 129;
} // namespace IdIcmpv6Type

constexpr int IdIpv6HeaderLength = 40;
constexpr std::uint8_t IdIpv6NextHeaderIcmpv6 = 58;

// n is the datagram's length, 0 when nothing came: that gives dvAnswer with
// the time-out values. Otherwise dvAnswer with every field filled for the
// answer (ReplyBytes = n, the IPv6 header counted; ReplyTtl = the hop
// limit received); otherwise dvMalformed, dvNotOurs or dvOtherType, as for IPv4. Never reads outside the
// receive area.
TDatagramVerdict IdClassifyIcmpv6Datagram(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int n,
                                          const TAwaitedEcho &awaited, TReplyStatus &status);
