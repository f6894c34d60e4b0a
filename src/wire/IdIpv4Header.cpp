/*
 * Keeps an IPv4 header as a byte array and reads and writes its fields in place, big-endian.
 * ForIcmp sets an ICMP datagram's fields, pads options, and seals the checksum last, after every
 * field it writes; Read copies a header out of received bytes.
 */
#include "wire/IdIpv4Header.h"

#include "wire/IdByteOrder.h"
#include "wire/IdInternetChecksum.h"

#include <netinet/in.h>

#include <algorithm>

namespace {

constexpr int MaxTotalLength = 65535;
constexpr std::uint8_t OptionEndOfList = 0;
constexpr std::uint8_t OptionNoOperation = 1;

} // namespace

TIdIpv4Header TIdIpv4Header::Read(std::span<const std::uint8_t> bytes) {
  TIdIpv4Header header;
  // Copies only what the span holds, at most MaxLength bytes, so a short datagram is never read
  // past its end.
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), MaxLength), header.FBytes.begin());
  return header;
}

TIdIpv4Header TIdIpv4Header::ForIcmp(std::uint32_t source, std::uint32_t destination, std::uint8_t ttl,
                                     int payloadLength, int optionBytes, std::uint8_t tos) {
  // Options are clamped to 0..MaxLength-MinLength and rounded down to whole 32-bit words, since
  // the length field counts words; e.g. 7 becomes 4.
  optionBytes = std::clamp(optionBytes, 0, MaxLength - MinLength) / 4 * 4;
  const int headerLength = MinLength + optionBytes;
  TIdIpv4Header header;
  header.Version(4);
  header.HeaderLength(headerLength);
  header.TypeOfService(tos);
  header.TotalLength(
      static_cast<std::uint16_t>(std::clamp(headerLength + std::max(payloadLength, 0), headerLength, MaxTotalLength)));
  header.TimeToLive(ttl);
  header.Protocol(IPPROTO_ICMP);
  header.Source(source);
  header.Destination(destination);
  // E.g. 8 option bytes: seven no-operation, then one end-of-list.
  for (int i = MinLength; i < headerLength; ++i)
    header.FBytes[static_cast<std::size_t>(i)] = i + 1 < headerLength ? OptionNoOperation : OptionEndOfList;
  header.Seal();
  return header;
}

void TIdIpv4Header::Version(std::uint8_t v) { FBytes[0] = static_cast<std::uint8_t>((v << 4) | (FBytes[0] & 0x0F)); }

void TIdIpv4Header::HeaderLength(int bytes) {
  FBytes[0] = static_cast<std::uint8_t>((FBytes[0] & 0xF0) | ((bytes / 4) & 0x0F));
}

void TIdIpv4Header::Seal() {
  Checksum(0);
  Checksum(IdInternetChecksum(Bytes()));
}

std::span<const std::uint8_t> TIdIpv4Header::Bytes() const {
  return std::span(FBytes).first(static_cast<std::size_t>(HeaderLength()));
}

std::uint16_t TIdIpv4Header::Get16(std::size_t at) const { return IdByteOrder::GetBE16(&FBytes[at]); }

void TIdIpv4Header::Put16(std::size_t at, std::uint16_t v) { IdByteOrder::PutBE16(&FBytes[at], v); }

std::uint32_t TIdIpv4Header::Get32(std::size_t at) const { return IdByteOrder::GetBE32(&FBytes[at]); }

void TIdIpv4Header::Put32(std::size_t at, std::uint32_t v) { IdByteOrder::PutBE32(&FBytes[at], v); }
