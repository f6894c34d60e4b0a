#pragma once

// The IPv6 header (RFC 8200) as a value over its 40 bytes: the ICMPv6
// classification reads datagrams through it, and the datagrams built for
// what an ICMPv6 socket hands over get their header from ForIcmpv6.
//
//   0                   1                   2                   3
//   0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//  +-------+---------------+---------------------------------------+
//  |version| traffic class |              flow label               |
//  +-------+---------------+-------+---------------+---------------+
//  |        payload length         |  next header  |   hop limit   |
//  +-------------------------------+---------------+---------------+
//  |                                                               |
//  +                  source address, 16 bytes                     +
//  |                                                               |
//  +---------------------------------------------------------------+
//  |                                                               |
//  +                destination address, 16 bytes                  +
//  |                                                               |
//  +---------------------------------------------------------------+
//
// Multi-byte fields are in network byte order on the wire; the accessors
// give and take them as plain numbers. No extension headers: an ICMPv6
// message of ours follows the header directly (next header 58).

#include "wire/IdIpv6Address.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

constexpr std::uint8_t IdIpv6NextHeaderIcmpv6 = 58;

class TIdIpv6Header {
public:
  static constexpr int Length = 40;

  TIdIpv6Header() = default; // every byte zero

  // The header at the front of bytes, as far as they reach; bytes beyond
  // them read as zero.
  static TIdIpv6Header Read(std::span<const std::uint8_t> bytes);

  // A header for an ICMPv6 message of payloadLength bytes (cut to 0 to
  // 65535). Fixed: version 6, traffic class and flow label 0.
  static TIdIpv6Header ForIcmpv6(const TIdIpv6Address &source, const TIdIpv6Address &destination, std::uint8_t hopLimit,
                                 int payloadLength);

  std::uint8_t Version() const { return FBytes[0] >> 4; }
  void Version(std::uint8_t v);
  std::uint16_t PayloadLength() const;
  void PayloadLength(std::uint16_t v);
  std::uint8_t NextHeader() const { return FBytes[6]; }
  void NextHeader(std::uint8_t v) { FBytes[6] = v; }
  std::uint8_t HopLimit() const { return FBytes[7]; }
  void HopLimit(std::uint8_t v) { FBytes[7] = v; }
  TIdIpv6Address Source() const { return GetAddress(SourceOffset); }
  void Source(const TIdIpv6Address &v) { PutAddress(SourceOffset, v); }
  TIdIpv6Address Destination() const { return GetAddress(DestinationOffset); }
  void Destination(const TIdIpv6Address &v) { PutAddress(DestinationOffset, v); }

  std::span<const std::uint8_t, Length> Bytes() const { return FBytes; }

private:
  static constexpr std::size_t SourceOffset = 8;
  static constexpr std::size_t DestinationOffset = 24;

  TIdIpv6Address GetAddress(std::size_t at) const;
  void PutAddress(std::size_t at, const TIdIpv6Address &v);

  std::array<std::uint8_t, Length> FBytes{};
};
