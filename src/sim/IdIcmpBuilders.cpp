/*
 * Builds IPv4 ICMP and IPv6 ICMPv6 datagrams as byte arrays, reading and writing their headers
 * through the wire codec types. Small helpers view a QByteArray as a byte span, give a request's
 * body a new type and reseal checksums. Each builder finishes the ICMP message first and then puts
 * an IP header in front, sized to that message. AnswerTo edits an already crafted datagram so its
 * echo fields match a sent request. The ping conversions run through Whole, which sizes the buffer
 * before filling it.
 */
#include "sim/IdIcmpBuilders.h"

#include "wire/IdIcmpHeader.h"
#include "wire/IdIcmpv6Datagram.h"
#include "wire/IdIcmpv6Header.h"
#include "wire/IdInternetChecksum.h"
#include "wire/IdIpv4Header.h"
#include "wire/IdIpv6Address.h"
#include "wire/IdIpv6Header.h"

#include <algorithm>
#include <span>

namespace {

// The quoted header is the request's as the router saw it, time-to-live spent.
constexpr std::uint8_t QuotedTtl = 1;

// Type, code and the two checksum bytes take bytes 0-3, so a message needs at least 4 bytes before
// a checksum can be written into it.
constexpr qsizetype ThroughChecksum = 4;

std::span<const std::uint8_t> View(const QByteArray &bytes) {
  return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

std::span<std::uint8_t> View(QByteArray &bytes) {
  return {reinterpret_cast<std::uint8_t *>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

QByteArray ToByteArray(std::span<const std::uint8_t> bytes) {
  return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A datagram a conversion writes, whole: measured first, then written.
template <typename TConvert> QByteArray Whole(TConvert convert) {
  // The conversion runs twice, first on an empty span to get the length and then on a buffer of
  // that length, so it must report the same size both times.
  QByteArray datagram(static_cast<qsizetype>(convert(std::span<std::uint8_t>())), '\0');
  convert(View(datagram));
  return datagram;
}

// Writes a header back over the start of a message that may be shorter.
void WriteBack(const TIdIcmpHeader &header, std::span<std::uint8_t> message) {
  // At most the header's length is copied, and fewer bytes when the message is shorter, so writes
  // never go past the message's end.
  std::copy_n(header.Bytes().begin(), std::min<std::size_t>(message.size(), TIdIcmpHeader::Length), message.begin());
}

// A message whose body is a request's, its type put in and its code cleared.
QByteArray Retyped(const QByteArray &request, std::uint8_t type) {
  QByteArray icmp = request;
  TIdIcmpHeader header = TIdIcmpHeader::Read(View(icmp));
  header.Type(type);
  header.Code(0);
  WriteBack(header, View(icmp));
  return icmp;
}

// Puts a fresh checksum into an ICMP message; one too short to hold the
// checksum field is left as it is.
void SealIcmp(QByteArray &icmp) {
  if (icmp.size() < ThroughChecksum)
    return;
  TIdIcmpHeader header = TIdIcmpHeader::Read(View(icmp));
  // The Internet checksum is summed with its own field at zero, so the zeroed header goes into the
  // bytes first; the sum over the whole message is written in afterwards.
  header.Checksum(0);
  WriteBack(header, View(icmp));
  header.Checksum(IdInternetChecksum(View(icmp)));
  WriteBack(header, View(icmp));
}

// Bytes 4-11 of an echo message: identifier, sequence number, stamp.
constexpr qsizetype EchoFieldsAt = 4;
constexpr qsizetype IdentifierLength = 2;
constexpr qsizetype StampAt = 8;
constexpr qsizetype StampLength = 4;

// Copies bytes [at, at + count) of from over the same bytes of an echo
// message starting at `start` of datagram, as far as both reach.
void CopyEchoField(QByteArray &datagram, qsizetype start, const QByteArray &from, qsizetype at, qsizetype count) {
  // The loop stops at the end of the field, the datagram or the request, whichever comes first.
  // With a 6-byte request, identifier bytes 4-5 are copied, but the stamp at 8 is not, because i
  // reaches from.size() first.
  for (qsizetype i = at; i < at + count && start + i < datagram.size() && i < from.size(); ++i)
    datagram[start + i] = from[i];
}

TIdIpv6Address Ipv6(const QString &text) {
  const auto parsed = IdParseIpv6Address(text.toStdString());
  // Text that does not parse gives a default-constructed address.
  return parsed ? parsed->Address : TIdIpv6Address();
}

} // namespace

namespace IdIcmpBuilders {

QByteArray IpHeader(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl, int payloadLength,
                    int optionBytes) {
  return ToByteArray(TIdIpv4Header::ForIcmp(source, destination, ttl, payloadLength, optionBytes).Bytes());
}

QByteArray EchoReply(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl, const QByteArray &request,
                     std::uint8_t type) {
  QByteArray icmp = Retyped(request, type);
  SealIcmp(icmp);
  // Sealing keeps the message's size, so the IP header's payload length matches the bytes that
  // follow it.
  return IpHeader(source, destination, ttl, static_cast<int>(icmp.size())) + icmp;
}

QByteArray ErrorQuoting(std::uint32_t router, std::uint32_t client, std::uint8_t ttl, std::uint8_t type,
                        std::uint8_t code, std::uint32_t requestDestination, const QByteArray &request,
                        int quotedBytes) {
  // The value is clamped into the request's size: -3 becomes 0, and 20 becomes 16 for a 16-byte
  // request.
  quotedBytes = std::clamp(quotedBytes, 0, static_cast<int>(request.size()));
  TIdIcmpHeader header;
  header.Type(type);
  header.Code(code);
  QByteArray icmp = ToByteArray(header.Bytes());
  // The quoted header gives the full request length even when fewer request bytes are quoted after
  // it.
  icmp += IpHeader(client, requestDestination, QuotedTtl, static_cast<int>(request.size()));
  icmp += request.left(quotedBytes);
  SealIcmp(icmp);
  return IpHeader(router, client, ttl, static_cast<int>(icmp.size())) + icmp;
}

QByteArray AnswerTo(const QByteArray &datagram, const QByteArray &request) {
  if (datagram.isEmpty())
    return datagram;
  // A header's length as it says, 0 where the datagram does not reach it.
  const auto header = [](const QByteArray &bytes, qsizetype at) {
    return at < bytes.size() ? TIdIpv4Header::Read(View(bytes).subspan(static_cast<std::size_t>(at))).HeaderLength()
                             : 0;
  };
  const qsizetype h = header(datagram, 0);
  // If the header length reaches the datagram's end, no ICMP message follows, and the datagram
  // comes back unchanged.
  if (h >= datagram.size())
    return datagram;
  const std::uint8_t type = TIdIcmpHeader::Read(View(datagram).subspan(static_cast<std::size_t>(h))).Type();
  qsizetype echo = h;
  // In an error, the echo fields sit after the ICMP header and the quoted IP header, at that
  // header's own length. With a 20-byte outer header, an 8-byte ICMP header and a 20-byte quoted
  // header, echo is 48: the identifier goes to bytes 52-53 and the stamp to 56-59.
  if (type == IdIcmpType::Unreachable || type == IdIcmpType::TimeExceeded)
    echo = h + TIdIcmpHeader::Length + header(datagram, h + TIdIcmpHeader::Length);
  else if (type != IdIcmpType::EchoReply && type != IdIcmpType::EchoRequest)
    return datagram;
  QByteArray answer = datagram;
  CopyEchoField(answer, echo, request, EchoFieldsAt, IdentifierLength);
  CopyEchoField(answer, echo, request, StampAt, StampLength);
  // Only the bytes from h onward are resealed; the outer IP header keeps its crafted bytes.
  QByteArray icmp = answer.mid(h);
  SealIcmp(icmp);
  return answer.left(h) + icmp;
}

QByteArray PingReply(const IdPingDatagram::TReplyInfo &info, const QByteArray &message, const QByteArray &lastRequest) {
  return Whole([&](std::span<std::uint8_t> out) {
    return IdPingDatagram::FromReply(info, View(message), View(lastRequest), out);
  });
}

QByteArray PingError(const IdPingDatagram::TQueuedError &error, const QByteArray &quoted,
                     const QByteArray &lastRequest) {
  return Whole([&](std::span<std::uint8_t> out) {
    return IdPingDatagram::FromQueuedError(error, View(quoted), View(lastRequest), out);
  });
}

} // namespace IdIcmpBuilders

namespace IdIcmpv6Builders {

QByteArray IpHeader(const QString &source, const QString &destination, std::uint8_t hopLimit, int payloadLength) {
  return ToByteArray(TIdIpv6Header::ForIcmpv6(Ipv6(source), Ipv6(destination), hopLimit, payloadLength).Bytes());
}

QByteArray Datagram(const QString &source, const QString &destination, std::uint8_t hopLimit, QByteArray message,
                    bool seal) {
  // When seal is false, or the message is under 4 bytes, the checksum stays as given. Otherwise it
  // is computed over the pseudo-header built from both addresses.
  if (seal && message.size() >= ThroughChecksum) {
    TIdIcmpv6Header header = TIdIcmpv6Header::Read(View(message));
    header.Checksum(IdIcmpv6Checksum(Ipv6(source), Ipv6(destination), View(message)));
    WriteBack(header, View(message));
  }
  return IpHeader(source, destination, hopLimit, static_cast<int>(message.size())) + message;
}

QByteArray EchoReply(const QString &source, const QString &destination, std::uint8_t hopLimit,
                     const QByteArray &request, std::uint8_t type) {
  return Datagram(source, destination, hopLimit, Retyped(request, type));
}

QByteArray ErrorQuoting(const QString &router, const QString &client, std::uint8_t hopLimit, std::uint8_t type,
                        std::uint8_t code, const QString &requestDestination, const QByteArray &request,
                        int quotedBytes) {
  // Unlike the IPv4 builder, a negative or oversized count quotes the whole request instead of
  // being clamped.
  if (quotedBytes < 0 || quotedBytes > request.size())
    quotedBytes = static_cast<int>(request.size());
  TIdIcmpv6Header header;
  header.Type(type);
  header.Code(code);
  QByteArray icmp = ToByteArray(header.Bytes());
  icmp += IpHeader(client, requestDestination, IdIcmpv6Datagram::FixedQuotedHopLimit, static_cast<int>(request.size()));
  icmp += request.left(quotedBytes);
  // Datagram seals by default, so the checksum covers the quoted IPv6 header and the quoted
  // request bytes.
  return Datagram(router, client, hopLimit, icmp);
}

} // namespace IdIcmpv6Builders
