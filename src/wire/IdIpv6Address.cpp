/*
 * Parses and formats IPv6 address text by splitting off an optional '%' zone, checking the zone
 * and the host part, and handing the host part to inet_pton or inet_ntop; IdIsLinkLocal tests the
 * 16 bytes alone. The zone travels as a separate string beside the address bytes.
 */
#include "wire/IdIpv6Address.h"

#include <arpa/inet.h>

namespace {

// The longest IPv6 text with an IPv4 tail.
constexpr std::size_t MaxHostText = 45;

} // namespace

std::optional<TIdScopedIpv6Address> IdParseIpv6Address(std::string_view text) {
  const std::size_t percent = text.find('%');
  const std::string_view host = text.substr(0, percent);
  // With no '%' the zone is empty; with one, the zone is everything after the first '%', so a
  // second '%' lands in the zone and is refused below.
  const std::string_view zone = percent == std::string_view::npos ? std::string_view() : text.substr(percent + 1);
  // A trailing '%' with nothing after it, or a zone over IdIpv6ZoneMax characters, is refused even
  // when the host part is a valid address.
  if (percent != std::string_view::npos && (zone.empty() || zone.size() > IdIpv6ZoneMax))
    return std::nullopt;
  for (const char c : zone) {
    const auto u = static_cast<unsigned char>(c);
    // Control bytes, space, DEL and anything above it are refused, and so is '%'.
    if (u <= 0x20 || u >= 0x7F || c == '%')
      return std::nullopt;
  }
  // Anything longer than the longest address text, or not ASCII, is no
  // address.
  if (host.size() > MaxHostText)
    return std::nullopt;
  // An embedded NUL would end the C string early and let inet_pton see only a prefix, so it is
  // refused here.
  for (const char c : host)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\0')
      return std::nullopt;
  // inet_pton takes a NUL-terminated string; the size check above leaves room for at most 45
  // characters plus the terminating zero.
  char terminated[MaxHostText + 1] = {};
  host.copy(terminated, host.size());
  TIdScopedIpv6Address parsed;
  // inet_pton returns 1 only for a complete address and writes its 16 network-order bytes straight
  // into the result.
  if (inet_pton(AF_INET6, terminated, parsed.Address.Bytes.data()) != 1)
    return std::nullopt;
  parsed.Zone = std::string(zone);
  return parsed;
}

std::string IdFormatIpv6Address(const TIdIpv6Address &address, std::string_view zone) {
  char text[INET6_ADDRSTRLEN] = {};
  // The buffer is INET6_ADDRSTRLEN bytes, the size inet_ntop needs for the longest IPv6 text.
  inet_ntop(AF_INET6, address.Bytes.data(), text, sizeof text);
  std::string result(text);
  if (!zone.empty()) {
    result += '%';
    result += zone;
  }
  return result;
}

bool IdIsLinkLocal(const TIdIpv6Address &address) {
  // Bytes 0xFE 0xBF pass (0xBF & 0xC0 is 0x80), while 0xFE 0xC0 fails.
  return address.Bytes[0] == 0xFE && (address.Bytes[1] & 0xC0) == 0x80;
}
