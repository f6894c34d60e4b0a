/*
 * Builds ICMPv6 datagrams from address texts: each builder assembles the ICMPv6 message, and
 * Datagram seals its checksum over the two addresses' pseudo-header and puts a 40-byte IPv6 header
 * in front. ErrorQuoting nests a second IPv6 header for the quoted request inside its message.
 */
#include "wire/IdIcmpv6Wire.h"

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpv6Classify.h"
#include "wire/IdInternetChecksum.h"
#include "wire/IdIpv6Address.h"

#include <algorithm>
#include <span>

namespace IdIcmpv6Wire {
namespace {

// The quoted request's hop limit as the router saw it: spent.
constexpr std::uint8_t QuotedHopLimit = 1;
// A message shorter than this has no checksum field, so Seal leaves it unchanged.
constexpr qsizetype ThroughChecksum = 4;

std::array<std::uint8_t, 16> AddressBytes(const QString &text) {
  TIdIpv6Address address;
  IdParseIpv6Address(text, address);
  return address.Bytes;
}

std::span<const std::uint8_t> View(const QByteArray &bytes) {
  return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// RFC 4443's checksum: the message after a pseudo-header of both
// addresses, the length and the next header.
void Seal(const QString &source, const QString &destination, QByteArray &message) {
  if (message.size() < ThroughChecksum)
    return;
  // The field is zeroed before summing, so the stored value makes the covered bytes sum to 0xFFFF.
  message[2] = 0;
  message[3] = 0;
  std::uint8_t tail[8] = {};
  // Pseudo-header tail: the 32-bit message length, three zero bytes, the next header.
  IdByteOrder::PutBE32(tail, static_cast<std::uint32_t>(message.size()));
  tail[7] = IdIpv6NextHeaderIcmpv6;
  TIdInternetChecksum sum;
  sum.Add(AddressBytes(source));
  sum.Add(AddressBytes(destination));
  sum.Add(tail);
  sum.Add(View(message));
  const std::uint16_t value = sum.Value();
  message[2] = static_cast<char>(value >> 8);
  message[3] = static_cast<char>(value & 0xFF);
}

} // namespace

QByteArray IpHeader(const QString &source, const QString &destination, std::uint8_t hopLimit, int payloadLength) {
  std::uint8_t header[IdIpv6HeaderLength] = {};
  header[0] = 0x60;
  // A negative length becomes 0, and one above 65535 is stated as 65535.
  IdByteOrder::PutBE16(header + 4, static_cast<std::uint16_t>(std::clamp(payloadLength, 0, 0xFFFF)));
  header[6] = IdIpv6NextHeaderIcmpv6;
  header[7] = hopLimit;
  const auto from = AddressBytes(source);
  const auto to = AddressBytes(destination);
  std::copy(from.begin(), from.end(), header + 8);
  std::copy(to.begin(), to.end(), header + 24);
  return QByteArray(reinterpret_cast<const char *>(header), IdIpv6HeaderLength);
}

QByteArray Datagram(const QString &source, const QString &destination, std::uint8_t hopLimit, QByteArray message,
                    bool seal) {
  if (seal)
    Seal(source, destination, message);
  // message is a copy, so sealing leaves the caller's bytes alone; the header's length counts it.
  return IpHeader(source, destination, hopLimit, static_cast<int>(message.size())) + message;
}

QByteArray EchoReply(const QString &source, const QString &destination, std::uint8_t hopLimit,
                     const QByteArray &request, std::uint8_t type) {
  QByteArray icmp = request;
  // Only type and code change; identifier, sequence, stamp and data stay the request's.
  if (!icmp.isEmpty())
    icmp[0] = static_cast<char>(type);
  if (icmp.size() >= 2)
    icmp[1] = 0;
  return Datagram(source, destination, hopLimit, icmp);
}

QByteArray ErrorQuoting(const QString &router, const QString &client, std::uint8_t hopLimit, std::uint8_t type,
                        std::uint8_t code, const QString &requestDestination, const QByteArray &request,
                        int quotedBytes) {
  // Out-of-range counts, the default -1 among them, quote all; a 52-byte request with quotedBytes
  // 8 quotes 8 bytes, while the quoted header still states 52.
  if (quotedBytes < 0 || quotedBytes > request.size())
    quotedBytes = static_cast<int>(request.size());
  QByteArray icmp(8, '\0');
  icmp[0] = static_cast<char>(type);
  icmp[1] = static_cast<char>(code);
  icmp += IpHeader(client, requestDestination, QuotedHopLimit, static_cast<int>(request.size()));
  icmp += request.left(quotedBytes);
  return Datagram(router, client, hopLimit, icmp);
}

void ToIcmpv6Echo(TIdIcmpEchoRequest &request) {
  TIdIcmpHeader header = request.Header();
  header.Type(IdIcmpv6Type::EchoRequest);
  header.Checksum(0);
  request.Header(header);
}

} // namespace IdIcmpv6Wire
