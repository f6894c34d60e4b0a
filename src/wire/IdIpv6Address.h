#pragma once

// IPv6 addresses as text: the one parser and the one formatter. The text
// form is RFC 5952's (lower case, the longest run of zero groups
// compressed), with the zone of a scoped address after a '%'.

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

// Longest zone kept: an interface name (IFNAMSIZ less its terminator) or
// its index.
constexpr int IdIpv6ZoneMax = 15;

struct TIdIpv6Address {
  std::array<std::uint8_t, 16> Bytes{};
  QString Zone; // empty: no zone
};

// Whether a target or reply text is IPv6: only IPv6 texts hold a colon;
// names and dotted quads never do.
bool IdIsIpv6Text(QStringView text);

// An IPv6 address in any form inet_pton takes (compressed or not, either
// letter case, an IPv4 tail), optionally followed by '%' and a zone of 1 to
// IdIpv6ZoneMax printable characters other than '%' and space. Gives
// false, address untouched, for any other text (brackets included).
bool IdParseIpv6Address(QStringView text, TIdIpv6Address &address);

// The RFC 5952 text, then "%zone" when there is one.
QString IdFormatIpv6Address(const TIdIpv6Address &address);

// fe80::/10: the addresses a zone belongs to.
bool IdIsLinkLocal(const TIdIpv6Address &address);
