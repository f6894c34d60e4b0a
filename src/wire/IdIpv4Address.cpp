#include "wire/IdIpv4Address.h"

std::optional<std::uint32_t> IdParseDottedQuad(std::string_view text) {
  // One pass, no splitting: every echo checks its host with this.
  std::uint32_t value = 0;
  int dots = 0;
  int digits = 0;
  unsigned part = 0;
  for (const char c : text) {
    if (c == '.') {
      if (digits == 0 || ++dots == 4)
        return std::nullopt;
      value = (value << 8) | part;
      digits = 0;
      part = 0;
    } else if (c >= '0' && c <= '9') {
      part = part * 10 + static_cast<unsigned>(c - '0');
      if (part > 255)
        return std::nullopt;
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || dots != 3)
    return std::nullopt;
  return (value << 8) | part;
}

std::string IdFormatDottedQuad(std::uint32_t address) {
  // Written by hand: it runs for every datagram that answers an echo, where
  // general formatting cost more than the system calls of the echo.
  char text[16];
  std::size_t length = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (shift != 24)
      text[length++] = '.';
    const unsigned value = (address >> shift) & 0xFF;
    if (value >= 100)
      text[length++] = static_cast<char>('0' + value / 100);
    if (value >= 10)
      text[length++] = static_cast<char>('0' + value / 10 % 10);
    text[length++] = static_cast<char>('0' + value % 10);
  }
  return std::string(text, length);
}
