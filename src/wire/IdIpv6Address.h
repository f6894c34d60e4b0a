#pragma once

// IPv6 addresses: the 16-byte value, and the one parser and the one
// formatter of their text. The text form is RFC 5952's (lower case, the
// longest run of zero groups compressed), with the zone of a scoped
// address after a '%'.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Longest zone kept: an interface name (IFNAMSIZ less its terminator) or
// its index.
constexpr std::size_t IdIpv6ZoneMax = 15;

// The address in network byte order, as on the wire.
struct TIdIpv6Address {
  std::array<std::uint8_t, 16> Bytes{};
  bool operator==(const TIdIpv6Address &) const = default;
};

// An address as a user or the resolver gives it: with the zone a
// link-local one needs, an interface name or index.
struct TIdScopedIpv6Address {
  TIdIpv6Address Address;
  std::string Zone; // empty: no zone
};

// An IPv6 address in any form inet_pton takes (compressed or not, either
// letter case, an IPv4 tail), optionally followed by '%' and a zone of 1 to
// IdIpv6ZoneMax printable ASCII characters other than '%' and space.
// Nothing for any other text (brackets included).
std::optional<TIdScopedIpv6Address> IdParseIpv6Address(std::string_view text);

// The RFC 5952 text, then "%zone" when there is one.
std::string IdFormatIpv6Address(const TIdIpv6Address &address, std::string_view zone = {});
inline std::string IdFormatIpv6Address(const TIdScopedIpv6Address &address) {
  return IdFormatIpv6Address(address.Address, address.Zone);
}

// fe80::/10: the addresses a zone belongs to.
bool IdIsLinkLocal(const TIdIpv6Address &address);
