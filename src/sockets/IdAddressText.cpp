#include "sockets/IdAddressText.h"

#include "wire/IdIpv4Address.h"

namespace IdAddressText {
namespace {

// The text as the parsers read it. Any character outside ASCII makes the
// text no address, as it stays outside ASCII in UTF-8.
std::string Bytes(QStringView text) { return text.toUtf8().toStdString(); }

} // namespace

std::optional<std::uint32_t> ParseDottedQuad(QStringView text) { return IdParseDottedQuad(Bytes(text)); }

QString DottedQuad(std::uint32_t address) { return QString::fromStdString(IdFormatDottedQuad(address)); }

std::optional<TIdScopedIpv6Address> ParseIpv6(QStringView text) { return IdParseIpv6Address(Bytes(text)); }

QString Ipv6(const TIdScopedIpv6Address &address) { return QString::fromStdString(IdFormatIpv6Address(address)); }

bool IsIpv6(QStringView text) { return text.contains(QLatin1Char(':')); }

} // namespace IdAddressText
