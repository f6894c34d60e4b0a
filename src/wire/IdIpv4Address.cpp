#include "wire/IdIpv4Address.h"

bool IdParseDottedQuad(QStringView text, std::uint32_t &address) {
  // One pass, no splitting: every echo checks its host with this.
  std::uint32_t value = 0;
  int dots = 0;
  int digits = 0;
  unsigned part = 0;
  for (const QChar c : text) {
    if (c == u'.') {
      if (digits == 0 || ++dots == 4)
        return false;
      value = (value << 8) | part;
      digits = 0;
      part = 0;
    } else if (c >= u'0' && c <= u'9') {
      part = part * 10 + (c.unicode() - u'0');
      if (part > 255)
        return false;
      ++digits;
    } else {
      return false;
    }
  }
  if (digits == 0 || dots != 3)
    return false;
  address = (value << 8) | part;
  return true;
}

QString IdFormatDottedQuad(std::uint32_t address) {
  // Written by hand: it runs for every datagram that answers an echo, where
  // formatting with arg() cost more than the system calls of the echo.
  char text[16];
  int length = 0;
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
  return QString::fromLatin1(text, length);
}
