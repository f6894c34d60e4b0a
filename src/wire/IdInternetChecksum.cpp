/*
 * Accumulates big-endian 16-bit words in a 64-bit sum, carrying an odd byte across Add calls, and
 * folds carries only when a value is read.
 */
#include "wire/IdInternetChecksum.h"

namespace {

// Folds the carries back in until the sum fits 16 bits.
std::uint16_t Fold(std::uint64_t sum) {
  // Loops, since one fold can carry again: 0x1FFFF gives 0x10000, then 0x0001.
  while (sum >> 16)
    sum = (sum >> 16) + (sum & 0xFFFF);
  return static_cast<std::uint16_t>(sum);
}

} // namespace

void TIdInternetChecksum::Add(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  // After an odd part, the first byte completes the pending word: its partner went in as a high
  // byte, this one as the low.
  if (FOdd && !bytes.empty()) {
    FSum += bytes[0];
    FOdd = false;
    i = 1;
  }
  for (; i + 1 < bytes.size(); i += 2)
    FSum += static_cast<std::uint32_t>((bytes[i] << 8) | bytes[i + 1]);
  if (i < bytes.size()) {
    FSum += static_cast<std::uint32_t>(bytes[i] << 8);
    FOdd = true;
  }
}

std::uint16_t TIdInternetChecksum::Value() const { return static_cast<std::uint16_t>(~Fold(FSum) & 0xFFFF); }

std::uint16_t IdInternetChecksum(std::span<const std::uint8_t> bytes) {
  TIdInternetChecksum sum;
  sum.Add(bytes);
  return sum.Value();
}

std::uint16_t IdChecksumAfterChange(std::uint16_t checksum, std::uint16_t before, std::uint16_t after) {
  // HC' = ~(~HC + ~m + m'), in one's-complement arithmetic.
  const std::uint64_t sum =
      static_cast<std::uint16_t>(~checksum) + static_cast<std::uint64_t>(static_cast<std::uint16_t>(~before)) + after;
  return static_cast<std::uint16_t>(~Fold(sum) & 0xFFFF);
}
