/*
 * Computes the ICMPv6 checksum with one running Internet checksum over the pseudo-header and then
 * the message, whose checksum field is zeroed in a copy, so the caller's bytes stay untouched.
 */
#include "wire/IdIcmpv6Header.h"

#include "wire/IdByteOrder.h"
#include "wire/IdInternetChecksum.h"
#include "wire/IdIpv6Header.h"

#include <algorithm>

std::uint16_t IdIcmpv6Checksum(const TIdIpv6Address &source, const TIdIpv6Address &destination,
                               std::span<const std::uint8_t> message) {
  // The pseudo-header's tail: the message length, three zero bytes, the next header.
  std::array<std::uint8_t, 8> tail{};
  IdByteOrder::PutBE32(tail.data(), static_cast<std::uint32_t>(message.size()));
  tail[7] = IdIpv6NextHeaderIcmpv6;
  TIdIcmpv6Header header = TIdIcmpv6Header::Read(message);
  header.Checksum(0);
  // Cut to the message length, so a message shorter than 8 bytes adds no bytes it lacks.
  const std::size_t headerPart = std::min<std::size_t>(message.size(), TIdIcmpv6Header::Length);
  TIdInternetChecksum sum;
  sum.Add(source.Bytes);
  sum.Add(destination.Bytes);
  sum.Add(tail);
  sum.Add(header.Bytes().first(headerPart));
  sum.Add(message.subspan(headerPart));
  return sum.Value();
}
