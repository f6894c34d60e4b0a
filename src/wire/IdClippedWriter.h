#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

// Puts parts one after another into an area that may be too short for all
// of them, dropping what does not fit, and counts the whole: a datagram
// written as a socket's receive into a short area would cut it.
class TIdClippedWriter {
public:
  explicit TIdClippedWriter(std::span<std::uint8_t> out) : FOut(out) {}

  void Add(std::span<const std::uint8_t> part) {
    if (FAt < FOut.size()) {
      const std::size_t n = std::min(part.size(), FOut.size() - FAt);
      std::copy_n(part.begin(), n, FOut.begin() + static_cast<std::ptrdiff_t>(FAt));
    }
    FAt += part.size();
  }
  std::size_t Length() const { return FAt; }

private:
  std::span<std::uint8_t> FOut;
  std::size_t FAt = 0;
};
