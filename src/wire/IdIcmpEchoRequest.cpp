/*
 * Fills and reads the 52-byte echo request in place: the ICMP header is copied over its first 8
 * bytes, the stamp sits at bytes 8-11 least significant first, and the 32-byte payload starts at
 * byte 20. Build writes each field and then the checksum. ComputeChecksum works on a copy whose
 * checksum field is zeroed. IdToIcmpv6Echo retypes a built request for ICMPv6.
 */
#include "wire/IdIcmpEchoRequest.h"

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpv6Header.h"
#include "wire/IdInternetChecksum.h"

#include <algorithm>

namespace {

constexpr std::size_t StampOffset = TIdIcmpHeader::Length;

} // namespace

void TIdIcmpEchoRequest::Header(const TIdIcmpHeader &header) {
  std::copy(header.Bytes().begin(), header.Bytes().end(), FBytes.begin());
}

std::uint32_t TIdIcmpEchoRequest::Stamp() const { return IdByteOrder::GetLE32(&FBytes[StampOffset]); }
void TIdIcmpEchoRequest::Stamp(std::uint32_t v) { IdByteOrder::PutLE32(&FBytes[StampOffset], v); }

void TIdIcmpEchoRequest::Payload(std::string_view data) {
  for (std::size_t i = 0; i < std::size_t{IdIcmpPayloadSize}; ++i)
    FBytes[IdIcmpPayloadOffset + i] = i < data.size() ? static_cast<std::uint8_t>(data[i]) : 'E';
}

std::uint16_t TIdIcmpEchoRequest::ComputeChecksum() const {
  // Works on a copy so the request keeps its own checksum field; zeroing that field in the copy
  // keeps any earlier checksum out of the sum.
  TIdIcmpEchoRequest unsealed = *this;
  TIdIcmpHeader header = Header();
  header.Checksum(0);
  unsealed.Header(header);
  return IdInternetChecksum(unsealed.FBytes);
}

TIdIcmpEchoRequest TIdIcmpEchoRequest::Build(std::uint16_t identifier, std::uint16_t sequence, std::uint32_t stamp,
                                             std::string_view data) {
  TIdIcmpEchoRequest request;
  TIdIcmpHeader header;
  header.Type(IdIcmpType::EchoRequest);
  header.Code(0);
  header.Identifier(identifier);
  header.Sequence(sequence);
  request.Header(header);
  request.Stamp(stamp);
  request.Payload(data);
  // The header is written twice because the checksum can only be computed once identifier,
  // sequence, stamp and payload are all in the bytes.
  header.Checksum(request.ComputeChecksum());
  request.Header(header);
  return request;
}

void IdToIcmpv6Echo(TIdIcmpEchoRequest &request) {
  TIdIcmpHeader header = request.Header();
  header.Type(IdIcmpv6Type::EchoRequest);
  // Zero here, as the kernel fills the ICMPv6 checksum.
  header.Checksum(0);
  request.Header(header);
}
