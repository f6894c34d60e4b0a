#pragma once

// Reading and writing multi-byte fields in a byte buffer. Network byte order
// (most significant byte first) for what the IP and ICMP standards define;
// little-endian for the fields the echo client writes its own way.

#include <cstdint>

namespace IdByteOrder {

constexpr std::uint16_t GetBE16(const std::uint8_t *at) { return static_cast<std::uint16_t>((at[0] << 8) | at[1]); }

constexpr void PutBE16(std::uint8_t *at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 8);
  at[1] = static_cast<std::uint8_t>(v & 0xFF);
}

constexpr std::uint32_t GetBE32(const std::uint8_t *at) {
  return (static_cast<std::uint32_t>(GetBE16(at)) << 16) | GetBE16(at + 2);
}

constexpr void PutBE32(std::uint8_t *at, std::uint32_t v) {
  PutBE16(at, static_cast<std::uint16_t>(v >> 16));
  PutBE16(at + 2, static_cast<std::uint16_t>(v & 0xFFFF));
}

constexpr std::uint16_t GetLE16(const std::uint8_t *at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

constexpr void PutLE16(std::uint8_t *at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

constexpr std::uint32_t GetLE32(const std::uint8_t *at) {
  return GetLE16(at) | (static_cast<std::uint32_t>(GetLE16(at + 2)) << 16);
}

constexpr void PutLE32(std::uint8_t *at, std::uint32_t v) {
  PutLE16(at, static_cast<std::uint16_t>(v & 0xFFFF));
  PutLE16(at + 2, static_cast<std::uint16_t>(v >> 16));
}

constexpr std::uint16_t Swap16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }

} // namespace IdByteOrder
