#pragma once

// The first 8 bytes of every ICMPv6 message (RFC 4443), and the message
// types the program meets. The layout is that of ICMP (IdIcmpHeader.h), so
// one value class reads both:
//
//   0        1        2                 4                 6                 8
//  +--------+--------+-----------------+-----------------+-----------------+
//  | type   | code   | checksum (BE)   | identifier (LE) | sequence (LE)   |
//  +--------+--------+-----------------+-----------------+-----------------+
//  | echo (128, 129): the data echoed back ...                             |
//  | error (1, 3): as much of the offending datagram as fits in 1280 bytes,|
//  | its IPv6 header first                                                 |
//  +-----------------------------------------------------------------------+
//
// Unlike ICMP's, the checksum also covers a pseudo-header of both
// addresses, the length and the next header (IdIcmpv6Checksum), so only
// the kernel, which knows our address, can write it for what we send.

#include "wire/IdIcmpHeader.h"
#include "wire/IdIpv6Address.h"

#include <cstdint>
#include <span>

namespace IdIcmpv6Type {
constexpr std::uint8_t Unreachable = 1;
constexpr std::uint8_t PacketTooBig = 2;
constexpr std::uint8_t TimeExceeded = 3;
constexpr std::uint8_t ParameterProblem = 4;
constexpr std::uint8_t EchoRequest = 128;
constexpr std::uint8_t EchoReply = 129;
} // namespace IdIcmpv6Type

using TIdIcmpv6Header = TIdIcmpHeader;

// RFC 4443's checksum of an ICMPv6 message between two addresses, its own
// checksum field taken as zero.
std::uint16_t IdIcmpv6Checksum(const TIdIpv6Address &source, const TIdIpv6Address &destination,
                               std::span<const std::uint8_t> message);
