#pragma once

// The first 8 bytes of every ICMP message (RFC 792) as a value over its
// bytes, and the message types the program meets.
//
//   0        1        2                 4                 6                 8
//  +--------+--------+-----------------+-----------------+-----------------+
//  | type   | code   | checksum (BE)   | identifier (LE) | sequence (LE)   |
//  +--------+--------+-----------------+-----------------+-----------------+
//  | echo: the data echoed back ...                                        |
//  | error (3, 11): the offending datagram's IP header and its first bytes |
//  +-----------------------------------------------------------------------+
//
// The checksum is in network byte order, as RFC 1071 gives it. Identifier
// and sequence are least significant byte first: so the echo client writes
// them, and so it reads the sequence of what comes back. In an error
// message bytes 4-7 hold other things (an MTU, a pointer, a gateway).

#include <array>
#include <cstdint>
#include <span>

namespace IdIcmpType {
constexpr std::uint8_t EchoReply = 0;
constexpr std::uint8_t Unreachable = 3;
constexpr std::uint8_t SourceQuench = 4;
constexpr std::uint8_t Redirect = 5;
constexpr std::uint8_t EchoRequest = 8;
constexpr std::uint8_t TimeExceeded = 11;
constexpr std::uint8_t ParameterProblem = 12;
} // namespace IdIcmpType

class TIdIcmpHeader {
public:
  static constexpr int Length = 8;

  TIdIcmpHeader() = default; // every byte zero

  // The header at the front of bytes, as far as they reach; bytes beyond
  // them read as zero.
  static TIdIcmpHeader Read(std::span<const std::uint8_t> bytes);

  std::uint8_t Type() const { return FBytes[0]; }
  void Type(std::uint8_t v) { FBytes[0] = v; }
  std::uint8_t Code() const { return FBytes[1]; }
  void Code(std::uint8_t v) { FBytes[1] = v; }
  std::uint16_t Checksum() const;
  void Checksum(std::uint16_t v);
  std::uint16_t Identifier() const;
  void Identifier(std::uint16_t v);
  std::uint16_t Sequence() const;
  void Sequence(std::uint16_t v);
  // Bytes 4-7 of an error message, network byte order.
  std::uint32_t Info() const;
  void Info(std::uint32_t v);

  std::span<const std::uint8_t, Length> Bytes() const { return FBytes; }

private:
  std::array<std::uint8_t, Length> FBytes{};
};
