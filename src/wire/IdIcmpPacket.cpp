/*
 * Decodes a datagram received into the fixed receive area into a TReplyStatus, and builds IPv4
 * datagrams carrying ICMP echo replies and error messages for code that scripts traffic. The echo
 * request's stamp, payload, checksum and Build are also defined here over its bytes.
 * Classification reads the outer IPv4 header length, the ICMP type and the sequence number, and
 * any byte past the area reads as zero. The builders share one checksum routine and big-endian
 * writers, and each ICMP message is sealed before its IPv4 header is built around it.
 */
#include "wire/IdIcmpPacket.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr std::uint8_t IcmpEchoReply = 0;
constexpr std::uint8_t IcmpUnreachable = 3;
constexpr std::uint8_t IcmpEchoRequest = 8;
constexpr std::uint8_t IcmpTimeExceeded = 11;

// Little-endian word of the receive area; offsets come from at most two
// header lengths of 60 bytes, far inside the 1024-byte area.
std::uint16_t AreaWordLE(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int at) {
  // Returns 0 when either byte lies outside the area, so a header-length nibble can never send the
  // read past it.
  if (at < 0 || at + 1 >= IdIcmpReceiveBufferSize)
    return 0;
  return static_cast<std::uint16_t>(area[at] | (area[at + 1] << 8));
}

std::uint8_t AreaByte(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int at) {
  if (at < 0 || at >= IdIcmpReceiveBufferSize)
    return 0;
  return area[at];
}

// Four address bytes as dotted decimal text. Written by hand: it runs for
// every datagram that answers an echo, where formatting with arg() cost
// more than the system calls of the echo around it.
QString DottedAddress(const std::uint8_t *bytes) {
  char text[16];
  int length = 0;
  for (int k = 0; k < 4; ++k) {
    if (k > 0)
      text[length++] = '.';
    const unsigned value = bytes[k];
    // Leading zeros are dropped: 105 gives 1, 0, 5; 10 gives 1, 0; and 7 gives just 7.
    if (value >= 100)
      text[length++] = static_cast<char>('0' + value / 100);
    if (value >= 10)
      text[length++] = static_cast<char>('0' + value / 10 % 10);
    text[length++] = static_cast<char>('0' + value % 10);
  }
  return QString::fromLatin1(text, length);
}

// RFC 1071 checksum of bytes taken as network-order words, for the headers
// and messages the wire builders make.
std::uint16_t InternetChecksum(const QByteArray &bytes) {
  std::uint32_t sum = 0;
  const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.constData());
  const qsizetype n = bytes.size();
  // Words are taken high byte first, so bytes 45 00 add 0x4500.
  for (qsizetype i = 0; i + 1 < n; i += 2)
    sum += static_cast<std::uint32_t>((p[i] << 8) | p[i + 1]);
  // An odd last byte counts as a word with a zero low byte: 01 02 03 sums to 0x0102 + 0x0300 =
  // 0x0402, and the checksum is 0xFBFD.
  if (n % 2 != 0)
    sum += static_cast<std::uint32_t>(p[n - 1] << 8);
  // Carries are folded back in until the sum fits 16 bits, as the one's-complement sum needs.
  while (sum >> 16)
    sum = (sum >> 16) + (sum & 0xFFFF);
  return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

void PutBE16(QByteArray &bytes, int at, std::uint16_t v) {
  bytes[at] = static_cast<char>(v >> 8);
  bytes[at + 1] = static_cast<char>(v & 0xFF);
}

void PutBE32(QByteArray &bytes, int at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// Puts a fresh checksum into the ICMP message's bytes 2-3.
void SealIcmp(QByteArray &icmp) {
  if (icmp.size() < 4)
    return;
  // The field is zeroed first so that the old checksum is not summed into the new one.
  PutBE16(icmp, 2, 0);
  PutBE16(icmp, 2, InternetChecksum(icmp));
}

} // namespace

// The stamp is stored least significant byte first, so 0x01020304 is held as 04 03 02 01.
std::uint32_t TIdIcmpEchoRequest::Stamp() const {
  return static_cast<std::uint32_t>(FBytes[8]) | (static_cast<std::uint32_t>(FBytes[9]) << 8) |
         (static_cast<std::uint32_t>(FBytes[10]) << 16) |
         (static_cast<std::uint32_t>(FBytes[11]) << 24);
}

void TIdIcmpEchoRequest::Stamp(std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    FBytes[8 + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

void TIdIcmpEchoRequest::Payload(const QByteArray &data) {
  // Data "abc" gives a, b, c followed by 29 'E' bytes; any data past 32 bytes is dropped.
  for (int i = 0; i < IdIcmpPayloadSize; ++i)
    FBytes[IdIcmpPayloadOffset + i] = data.size() > i ? static_cast<std::uint8_t>(data[i]) : 'E';
}

std::uint16_t TIdIcmpEchoRequest::ComputeChecksum() const {
  // The one's-complement sum does not depend on byte order, so summing
  // little-endian words and storing the result little-endian gives the very
  // bytes a network-order sum would.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < FBytes.size(); i += 2)
    sum += Get16(i);
  // Two folds are enough: after the first the sum is at most 0x1FFFE, so one more added carry
  // brings the low 16 bits to the folded value.
  sum = (sum >> 16) + (sum & 0xFFFF);
  sum += sum >> 16;
  return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

TIdIcmpEchoRequest TIdIcmpEchoRequest::Build(std::uint16_t identifier, std::uint16_t sequence,
                                             std::uint32_t stamp, const QByteArray &data) {
  TIdIcmpEchoRequest request;
  request.Type(IcmpEchoRequest);
  request.Code(0);
  request.Identifier(identifier);
  request.Sequence(sequence);
  request.Stamp(stamp);
  request.Payload(data);
  // The checksum is set last, once every field it sums is in place.
  request.Checksum(request.ComputeChecksum());
  return request;
}

// Fills every field a reply would, using zero values and the awaited sequence, so a timeout reads
// like a record with no reply.
void IdSetTimedOut(TReplyStatus &status, std::uint16_t sequence) {
  status.ReplyBytes = 0;
  status.ReplyAddress = QStringLiteral("0.0.0.0");
  status.IcmpType = 0;
  status.ReplySequence = sequence;
  status.ReplyTtl = 0;
  status.ReplyKind = rkTimedOut;
}

bool IdClassifyDatagram(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int n,
                        std::uint16_t awaitedSequence, TReplyStatus &status) {
  // An n of zero means no datagram arrived, so the status becomes a timeout and true is returned.
  if (n == 0) {
    IdSetTimedOut(status, awaitedSequence);
    return true;
  }
  // ReplyKind is set even when false is returned later; the other fields keep their old values
  // unless the sequence matches.
  status.ReplyKind = rkError;
  // The header length comes from the low nibble of the first byte, in 32-bit words, so 0x45 gives
  // 20.
  const int h = (area[0] & 0x0F) * 4;
  // The datagram must hold at least the whole 8-byte ICMP header after the IP header.
  if (n < h + 8)
    throw EIdIcmpException(QStringLiteral("Not enough bytes received"));

  const std::uint8_t type = AreaByte(area, h);
  std::uint16_t sequence = 0;
  switch (type) {
  case IcmpEchoReply:
  case IcmpEchoRequest:
    status.ReplyKind = rkEchoReply;
    sequence = AreaWordLE(area, h + 6);
    break;
  case IcmpUnreachable:
  case IcmpTimeExceeded: {
    status.ReplyKind = type == IcmpUnreachable ? rkUnreachable : rkTtlExceeded;
    // q is the quoted IP header's length, read like h from the byte after the 8-byte ICMP header;
    // with h = 20 and q = 20, the quoted request's sequence sits at byte 54.
    const int q = (AreaByte(area, h + 8) & 0x0F) * 4;
    sequence = AreaWordLE(area, h + 8 + q + 6);
    break;
  }
  default:
    throw EIdIcmpException(QStringLiteral("Non-echo type response received"));
  }
  // A different sequence does not match: false is returned and the reply fields stay unfilled.
  if (sequence != awaitedSequence)
    return false;

  status.ReplyBytes = n;
  // Bytes 12-15 of the outer header hold its source address, and byte 8 holds its time-to-live.
  status.ReplyAddress = DottedAddress(area + 12);
  status.IcmpType = type;
  status.ReplySequence = sequence;
  status.ReplyTtl = area[8];
  return true;
}

namespace IdIcmpWire {

QByteArray IpHeader(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl,
                    int payloadLength, int optionBytes) {
  // Options come in whole words and the header holds at most 60 bytes.
  optionBytes = std::clamp(optionBytes, 0, 40) / 4 * 4;
  // The payload is capped so the 16-bit total-length field still fits; with 4 option bytes the cap
  // is 65511.
  payloadLength = std::clamp(payloadLength, 0, 65535 - 20 - optionBytes);
  // optionBytes of 7 rounds down to 4, giving a 24-byte header whose options read 01 01 01 00.
  const int headerLength = 20 + optionBytes;
  QByteArray header(headerLength, '\0');
  // Version 4 goes in the high nibble and the length in words in the low nibble, so a 24-byte
  // header gives 0x46.
  header[0] = static_cast<char>(0x40 | (headerLength / 4));
  PutBE16(header, 2, static_cast<std::uint16_t>(headerLength + payloadLength));
  PutBE16(header, 4, 0x1234);
  header[8] = static_cast<char>(ttl);
  header[9] = 1; // ICMP
  PutBE32(header, 12, source);
  PutBE32(header, 16, destination);
  // No-operation options, closed by an end-of-list option.
  for (int i = 20; i < headerLength; ++i)
    header[i] = static_cast<char>(i + 1 < headerLength ? 1 : 0);
  // The checksum is computed last, over the header while its checksum field is still zero from
  // construction.
  PutBE16(header, 10, InternetChecksum(header));
  return header;
}

QByteArray EchoReply(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl,
                     const QByteArray &request, std::uint8_t type) {
  // The request's bytes come back with type and code replaced and a new checksum; an empty or
  // one-byte request keeps only what fits.
  QByteArray icmp = request;
  if (!icmp.isEmpty())
    icmp[0] = static_cast<char>(type);
  if (icmp.size() >= 2)
    icmp[1] = 0;
  SealIcmp(icmp);
  return IpHeader(source, destination, ttl, static_cast<int>(icmp.size())) + icmp;
}

QByteArray ErrorQuoting(std::uint32_t router, std::uint32_t client, std::uint8_t ttl,
                        std::uint8_t type, std::uint8_t code, std::uint32_t requestDestination,
                        const QByteArray &request, int quotedBytes) {
  // quotedBytes is clamped to the range 0 to the request's size.
  quotedBytes = std::clamp(quotedBytes, 0, static_cast<int>(request.size()));
  QByteArray icmp(8, '\0');
  icmp[0] = static_cast<char>(type);
  icmp[1] = static_cast<char>(code);
  // The quoted header is the request's as the router saw it, time-to-live spent.
  icmp += IpHeader(client, requestDestination, 1, static_cast<int>(request.size()));
  // The quoted header still states the request's full length, while only quotedBytes of the
  // request follow it: with a 52-byte request and 8 bytes quoted, the ICMP part is 8 + 20 + 8 = 36
  // bytes and the datagram is 56.
  icmp += request.left(quotedBytes);
  SealIcmp(icmp);
  return IpHeader(router, client, ttl, static_cast<int>(icmp.size())) + icmp;
}

std::uint32_t AddressFromText(const QString &dotted) {
  const auto parts = dotted.split(u'.');
  if (parts.size() != 4)
    return 0;
  std::uint32_t address = 0;
  for (const auto &part : parts) {
    bool ok = false;
    const uint value = part.toUInt(&ok);
    if (!ok || value > 255)
      return 0;
    address = (address << 8) | value;
  }
  return address;
}

QString AddressToText(std::uint32_t address) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(address >> 24)
      .arg((address >> 16) & 0xFF)
      .arg((address >> 8) & 0xFF)
      .arg(address & 0xFF);
}

} // namespace IdIcmpWire
