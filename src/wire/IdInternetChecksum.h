#pragma once

// The Internet checksum of RFC 1071, the one every header and message here
// carries: IPv4 headers, ICMP messages, the echo request.

#include <cstddef>
#include <cstdint>
#include <span>

// Sums bytes as one run of 16-bit network-order words, however they arrive
// in parts; an odd last byte counts as the high byte of a word.
class TIdInternetChecksum {
public:
  void Add(std::span<const std::uint8_t> bytes);
  // The one's complement of the folded sum, in network byte order: stored
  // most significant byte first into a field that was zero while summing,
  // the covered bytes then sum to 0xFFFF.
  std::uint16_t Value() const;

private:
  std::uint64_t FSum = 0;
  bool FOdd = false; // the next byte is the low byte of a word
};

std::uint16_t IdInternetChecksum(std::span<const std::uint8_t> bytes);

// RFC 1624: the checksum once one 16-bit word it covers has changed from
// before to after, without the rest of the bytes (which may be cut short).
// All three in network byte order.
std::uint16_t IdChecksumAfterChange(std::uint16_t checksum, std::uint16_t before, std::uint16_t after);
