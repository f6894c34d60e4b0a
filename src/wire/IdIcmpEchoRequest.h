#pragma once

// The echo request the echo client sends, as a value over its 52 bytes (the
// system puts a 20-byte IPv4 header in front). Its first 8 bytes are an ICMP
// header (IdIcmpHeader.h); identifier, sequence and stamp are little-endian,
// not network order.
//
//   0        1        2                 4                 6
//  +--------+--------+-----------------+-----------------+-----------------+
//  | type 8 | code 0 | checksum (BE)   | identifier (LE) | sequence (LE)   |
//  +--------+--------+-----------------+-----------------+-----------------+
//  | stamp (LE, 4 bytes)               | zero (8 bytes)                    |
//  +-----------------------------------+-----------------------------------+
//  | payload: 32 bytes of the data text, padded with 'E'       (20..51)    |
//  +-----------------------------------------------------------------------+

#include "wire/IdIcmpHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int IdIcmpRequestSize = 52;
constexpr int IdIcmpPayloadOffset = 20;
constexpr int IdIcmpPayloadSize = 32;

class TIdIcmpEchoRequest {
public:
  using TBytes = std::array<std::uint8_t, IdIcmpRequestSize>;

  TIdIcmpEchoRequest() = default; // every byte zero

  // Type, code, checksum, identifier and sequence.
  TIdIcmpHeader Header() const { return TIdIcmpHeader::Read(FBytes); }
  void Header(const TIdIcmpHeader &header);
  std::uint32_t Stamp() const;
  void Stamp(std::uint32_t v);
  // First 32 bytes of data; a shorter text is padded with 'E'.
  void Payload(std::string_view data);

  // The Internet checksum of all 52 bytes, the checksum field taken as zero.
  std::uint16_t ComputeChecksum() const;

  // Fills every field in the order the request is built: zeros, header,
  // payload, then the checksum over the rest.
  static TIdIcmpEchoRequest Build(std::uint16_t identifier, std::uint16_t sequence, std::uint32_t stamp,
                                  std::string_view data);

  const TBytes &Bytes() const { return FBytes; }

private:
  TBytes FBytes{};
};

// The echo client's request turned into an ICMPv6 echo request (128): the
// same 52 bytes, the checksum left zero for the kernel to fill, since it
// covers our own address, which only the kernel knows.
void IdToIcmpv6Echo(TIdIcmpEchoRequest &request);
