#pragma once

// The IPv4 header (RFC 791) as a value over its bytes: the classification
// reads received datagrams through it, and every datagram built here (the
// simulated network's replies, the ping socket's datagrams) gets its header
// from ForIcmp.
//
//   0                   1                   2                   3
//   0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//  +-------+-------+---------------+-------------------------------+
//  |version|  IHL  |type of service|          total length         |
//  +-------+-------+---------------+-----+-------------------------+
//  |        identification         |flags|     fragment offset     |
//  +---------------+---------------+-----+-------------------------+
//  | time to live  |   protocol    |        header checksum        |
//  +---------------+---------------+-------------------------------+
//  |                        source address                         |
//  +---------------------------------------------------------------+
//  |                      destination address                      |
//  +---------------------------------------------------------------+
//  |          options: IHL * 4 - 20 bytes, up to 40                |
//  +---------------------------------------------------------------+
//
// Multi-byte fields are in network byte order on the wire; the accessors
// give and take them as plain numbers (addresses in host byte order).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class TIdIpv4Header {
public:
  static constexpr int MinLength = 20;
  static constexpr int MaxLength = 60;

  TIdIpv4Header() = default; // every byte zero

  // The header at the front of bytes, as far as they reach; bytes beyond
  // them read as zero.
  static TIdIpv4Header Read(std::span<const std::uint8_t> bytes);

  // A header for an ICMP message of payloadLength bytes, checksum sealed.
  // Fixed: version 4, identification 0, flags and fragment offset 0 (a
  // whole datagram, "don't fragment" not set). optionBytes are whole words
  // of no-operation options closed by an end-of-list option (at most 40).
  // The total length is cut at 65535.
  static TIdIpv4Header ForIcmp(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl, int payloadLength,
                               int optionBytes = 0, std::uint8_t tos = 0);

  std::uint8_t Version() const { return FBytes[0] >> 4; }
  void Version(std::uint8_t v);
  // IHL times 4, 0 to 60; what a header says of itself, which a received
  // datagram may set below 20.
  int HeaderLength() const { return (FBytes[0] & 0x0F) * 4; }
  void HeaderLength(int bytes);
  std::uint8_t TypeOfService() const { return FBytes[1]; }
  void TypeOfService(std::uint8_t v) { FBytes[1] = v; }
  std::uint16_t TotalLength() const { return Get16(2); }
  void TotalLength(std::uint16_t v) { Put16(2, v); }
  std::uint16_t Identification() const { return Get16(4); }
  void Identification(std::uint16_t v) { Put16(4, v); }
  std::uint16_t FlagsAndOffset() const { return Get16(6); }
  void FlagsAndOffset(std::uint16_t v) { Put16(6, v); }
  std::uint8_t TimeToLive() const { return FBytes[8]; }
  void TimeToLive(std::uint8_t v) { FBytes[8] = v; }
  std::uint8_t Protocol() const { return FBytes[9]; }
  void Protocol(std::uint8_t v) { FBytes[9] = v; }
  std::uint16_t Checksum() const { return Get16(10); }
  void Checksum(std::uint16_t v) { Put16(10, v); }
  std::uint32_t Source() const { return Get32(12); }
  void Source(std::uint32_t v) { Put32(12, v); }
  std::uint32_t Destination() const { return Get32(16); }
  void Destination(std::uint32_t v) { Put32(16, v); }

  // Puts the checksum over HeaderLength bytes into its field.
  void Seal();

  // The first HeaderLength bytes.
  std::span<const std::uint8_t> Bytes() const;

private:
  std::uint16_t Get16(std::size_t at) const;
  void Put16(std::size_t at, std::uint16_t v);
  std::uint32_t Get32(std::size_t at) const;
  void Put32(std::size_t at, std::uint32_t v);

  std::array<std::uint8_t, MaxLength> FBytes{};
};
