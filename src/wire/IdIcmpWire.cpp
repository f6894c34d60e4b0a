#include "wire/IdIcmpWire.h"

#include "wire/IdIcmpHeader.h"
#include "wire/IdInternetChecksum.h"
#include "wire/IdIpv4Address.h"
#include "wire/IdIpv4Header.h"

#include <algorithm>
#include <span>

namespace IdIcmpWire {
namespace {

// The quoted header is the request's as the router saw it, time-to-live spent.
constexpr std::uint8_t QuotedTtl = 1;

constexpr qsizetype ThroughChecksum = 4;

// Writes a header back over the start of a message that may be shorter.
void WriteBack(const TIdIcmpHeader &header, std::span<std::uint8_t> message) {
  std::copy_n(header.Bytes().begin(), std::min<std::size_t>(message.size(), TIdIcmpHeader::Length), message.begin());
}

// Puts a fresh checksum into an ICMP message; one too short to hold the
// checksum field is left as it is.
void SealIcmp(QByteArray &icmp) {
  if (icmp.size() < ThroughChecksum)
    return;
  const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t *>(icmp.data()),
                                      static_cast<std::size_t>(icmp.size()));
  TIdIcmpHeader header = TIdIcmpHeader::Read(bytes);
  header.Checksum(0);
  WriteBack(header, bytes);
  header.Checksum(IdInternetChecksum(bytes));
  WriteBack(header, bytes);
}

// Bytes 4-11 of an echo message: identifier, sequence number, stamp.
constexpr qsizetype EchoFieldsAt = 4;
constexpr qsizetype IdentifierLength = 2;
constexpr qsizetype StampAt = 8;
constexpr qsizetype StampLength = 4;

// Copies bytes [at, at + count) of from over the same bytes of an echo
// message starting at `start` of datagram, as far as both reach.
void CopyEchoField(QByteArray &datagram, qsizetype start, const QByteArray &from, qsizetype at, qsizetype count) {
  for (qsizetype i = at; i < at + count && start + i < datagram.size() && i < from.size(); ++i)
    datagram[start + i] = from[i];
}

} // namespace

QByteArray IpHeader(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl, int payloadLength,
                    int optionBytes) {
  return TIdIpv4Header::ForIcmp(source, destination, ttl, payloadLength, optionBytes).ToByteArray();
}

QByteArray EchoReply(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl, const QByteArray &request,
                     std::uint8_t type) {
  QByteArray icmp = request;
  if (!icmp.isEmpty())
    icmp[0] = static_cast<char>(type);
  if (icmp.size() >= 2)
    icmp[1] = 0;
  SealIcmp(icmp);
  return IpHeader(source, destination, ttl, static_cast<int>(icmp.size())) + icmp;
}

QByteArray ErrorQuoting(std::uint32_t router, std::uint32_t client, std::uint8_t ttl, std::uint8_t type,
                        std::uint8_t code, std::uint32_t requestDestination, const QByteArray &request,
                        int quotedBytes) {
  quotedBytes = std::clamp(quotedBytes, 0, static_cast<int>(request.size()));
  TIdIcmpHeader header;
  header.Type(type);
  header.Code(code);
  QByteArray icmp(reinterpret_cast<const char *>(header.Bytes().data()), TIdIcmpHeader::Length);
  icmp += IpHeader(client, requestDestination, QuotedTtl, static_cast<int>(request.size()));
  icmp += request.left(quotedBytes);
  SealIcmp(icmp);
  return IpHeader(router, client, ttl, static_cast<int>(icmp.size())) + icmp;
}

QByteArray AnswerTo(const QByteArray &datagram, const QByteArray &request) {
  if (datagram.isEmpty())
    return datagram;
  const auto header = [](const QByteArray &bytes, qsizetype at) {
    return at < bytes.size() ? (static_cast<std::uint8_t>(bytes[at]) & 0x0F) * 4 : 0;
  };
  const qsizetype h = header(datagram, 0);
  if (h >= datagram.size())
    return datagram;
  const auto type = static_cast<std::uint8_t>(datagram[h]);
  qsizetype echo = h;
  if (type == IdIcmpType::Unreachable || type == IdIcmpType::TimeExceeded)
    echo = h + TIdIcmpHeader::Length + header(datagram, h + TIdIcmpHeader::Length);
  else if (type != IdIcmpType::EchoReply && type != IdIcmpType::EchoRequest)
    return datagram;
  QByteArray answer = datagram;
  CopyEchoField(answer, echo, request, EchoFieldsAt, IdentifierLength);
  CopyEchoField(answer, echo, request, StampAt, StampLength);
  QByteArray icmp = answer.mid(h);
  SealIcmp(icmp);
  return answer.left(h) + icmp;
}

std::uint32_t AddressFromText(const QString &dotted) {
  std::uint32_t address = 0;
  return IdParseDottedQuad(dotted, address) ? address : 0;
}

QString AddressToText(std::uint32_t address) { return IdFormatDottedQuad(address); }

} // namespace IdIcmpWire
