#include "wire/IdIpv6Address.h"

#include <arpa/inet.h>

bool IdIsIpv6Text(QStringView text) { return text.contains(QLatin1Char(':')); }

bool IdParseIpv6Address(QStringView text, TIdIpv6Address &address) {
  const qsizetype percent = text.indexOf(QLatin1Char('%'));
  const QStringView host = percent < 0 ? text : text.first(percent);
  const QStringView zone = percent < 0 ? QStringView() : text.sliced(percent + 1);
  if (percent >= 0 && (zone.isEmpty() || zone.size() > IdIpv6ZoneMax))
    return false;
  for (const QChar c : zone)
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || c == QLatin1Char('%'))
      return false;
  // The longest IPv6 text with an IPv4 tail is 45 characters; anything
  // longer, or not ASCII, is no address.
  if (host.size() > 45)
    return false;
  for (const QChar c : host)
    if (c.unicode() >= 0x80)
      return false;
  const QByteArray ascii = host.toLatin1();
  TIdIpv6Address parsed;
  if (inet_pton(AF_INET6, ascii.constData(), parsed.Bytes.data()) != 1)
    return false;
  parsed.Zone = zone.toString();
  address = parsed;
  return true;
}

QString IdFormatIpv6Address(const TIdIpv6Address &address) {
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(AF_INET6, address.Bytes.data(), text, sizeof text);
  QString result = QString::fromLatin1(text);
  if (!address.Zone.isEmpty())
    result += QLatin1Char('%') + address.Zone;
  return result;
}

bool IdIsLinkLocal(const TIdIpv6Address &address) {
  return address.Bytes[0] == 0xFE && (address.Bytes[1] & 0xC0) == 0x80;
}
