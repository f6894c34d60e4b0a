#pragma once

// Address texts as the socket services and the layers above hold them
// (QString), read and written by the one parser and formatter of each
// family (wire/IdIpv4Address.h, wire/IdIpv6Address.h).

#include "wire/IdEchoMatch.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace IdAddressText {

// A dotted quad (IdParseDottedQuad); nothing for any other text.
std::optional<std::uint32_t> ParseDottedQuad(QStringView text);
QString DottedQuad(std::uint32_t address);

// An IPv6 address with its zone (IdParseIpv6Address); nothing for any
// other text.
std::optional<TIdScopedIpv6Address> ParseIpv6(QStringView text);
QString Ipv6(const TIdScopedIpv6Address &address);

// Whether a target or reply text is IPv6: only IPv6 texts hold a colon;
// names and dotted quads never do.
bool IsIpv6(QStringView text);

} // namespace IdAddressText
