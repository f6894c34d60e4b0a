/*
 * Implements the 40-byte IPv6 header value over one byte array: Read copies what a received buffer
 * holds, ForIcmpv6 fills a fresh all-zero header field by field, and the accessors read and write
 * fixed offsets in that array.
 */
#include "wire/IdIpv6Header.h"

#include "wire/IdByteOrder.h"

#include <algorithm>

TIdIpv6Header TIdIpv6Header::Read(std::span<const std::uint8_t> bytes) {
  TIdIpv6Header header;
  // A short buffer copies only what it has, and the rest of the zero-initialised array stays zero;
  // for example, 10 bytes give a header whose addresses are all zero.
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), Length), header.FBytes.begin());
  return header;
}

TIdIpv6Header TIdIpv6Header::ForIcmpv6(const TIdIpv6Address &source, const TIdIpv6Address &destination,
                                       std::uint8_t hopLimit, int payloadLength) {
  TIdIpv6Header header;
  header.Version(6);
  // Clamped before the cast, so a negative length becomes 0 and 70000 becomes 65535 instead of
  // wrapping to 4464.
  header.PayloadLength(static_cast<std::uint16_t>(std::clamp(payloadLength, 0, 0xFFFF)));
  header.NextHeader(IdIpv6NextHeaderIcmpv6);
  header.HopLimit(hopLimit);
  header.Source(source);
  header.Destination(destination);
  return header;
}

// Keeps the low nibble, which is the top of the traffic class, and replaces only the version
// nibble.
void TIdIpv6Header::Version(std::uint8_t v) { FBytes[0] = static_cast<std::uint8_t>((v << 4) | (FBytes[0] & 0x0F)); }

std::uint16_t TIdIpv6Header::PayloadLength() const { return IdByteOrder::GetBE16(&FBytes[4]); }
void TIdIpv6Header::PayloadLength(std::uint16_t v) { IdByteOrder::PutBE16(&FBytes[4], v); }

TIdIpv6Address TIdIpv6Header::GetAddress(std::size_t at) const {
  TIdIpv6Address address;
  // The private callers pass SourceOffset or DestinationOffset, so the 16 bytes lie within the 40.
  std::copy_n(FBytes.begin() + static_cast<std::ptrdiff_t>(at), address.Bytes.size(), address.Bytes.begin());
  return address;
}

void TIdIpv6Header::PutAddress(std::size_t at, const TIdIpv6Address &v) {
  std::copy(v.Bytes.begin(), v.Bytes.end(), FBytes.begin() + static_cast<std::ptrdiff_t>(at));
}
