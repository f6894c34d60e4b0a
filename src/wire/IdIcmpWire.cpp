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
  std::copy_n(header.Bytes().begin(), std::min<std::size_t>(message.size(), TIdIcmpHeader::Length),
              message.begin());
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

} // namespace

QByteArray IpHeader(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl,
                    int payloadLength, int optionBytes) {
  return TIdIpv4Header::ForIcmp(source, destination, ttl, payloadLength, optionBytes).ToByteArray();
}

QByteArray EchoReply(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl,
                     const QByteArray &request, std::uint8_t type) {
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

std::uint32_t AddressFromText(const QString &dotted) {
  std::uint32_t address = 0;
  return IdParseDottedQuad(dotted, address) ? address : 0;
}

QString AddressToText(std::uint32_t address) { return IdFormatDottedQuad(address); }

} // namespace IdIcmpWire
