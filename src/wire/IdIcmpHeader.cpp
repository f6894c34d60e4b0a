/*
 * Reads and writes the 8-byte ICMP header's fields at fixed offsets: the checksum and Info in
 * network byte order, identifier and sequence least significant byte first.
 */
#include "wire/IdIcmpHeader.h"

#include "wire/IdByteOrder.h"

#include <algorithm>

TIdIcmpHeader TIdIcmpHeader::Read(std::span<const std::uint8_t> bytes) {
  TIdIcmpHeader header;
  // A span shorter than 8 bytes fills only its own length, and the remaining bytes stay zero.
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), Length), header.FBytes.begin());
  return header;
}

std::uint16_t TIdIcmpHeader::Checksum() const { return IdByteOrder::GetBE16(&FBytes[2]); }
void TIdIcmpHeader::Checksum(std::uint16_t v) { IdByteOrder::PutBE16(&FBytes[2], v); }
std::uint16_t TIdIcmpHeader::Identifier() const { return IdByteOrder::GetLE16(&FBytes[4]); }
void TIdIcmpHeader::Identifier(std::uint16_t v) { IdByteOrder::PutLE16(&FBytes[4], v); }
std::uint16_t TIdIcmpHeader::Sequence() const { return IdByteOrder::GetLE16(&FBytes[6]); }
void TIdIcmpHeader::Sequence(std::uint16_t v) { IdByteOrder::PutLE16(&FBytes[6], v); }
// Info covers the same bytes 4-7 as identifier and sequence, but read most significant byte first.
std::uint32_t TIdIcmpHeader::Info() const { return IdByteOrder::GetBE32(&FBytes[4]); }
void TIdIcmpHeader::Info(std::uint32_t v) { IdByteOrder::PutBE32(&FBytes[4], v); }
