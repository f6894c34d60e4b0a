#include "wire/IdIcmpEchoRequest.h"

#include "wire/IdByteOrder.h"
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

void TIdIcmpEchoRequest::Payload(const QByteArray &data) {
  for (int i = 0; i < IdIcmpPayloadSize; ++i)
    FBytes[IdIcmpPayloadOffset + i] = data.size() > i ? static_cast<std::uint8_t>(data[i]) : 'E';
}

std::uint16_t TIdIcmpEchoRequest::ComputeChecksum() const {
  TIdIcmpEchoRequest unsealed = *this;
  TIdIcmpHeader header = Header();
  header.Checksum(0);
  unsealed.Header(header);
  return IdInternetChecksum(unsealed.FBytes);
}

TIdIcmpEchoRequest TIdIcmpEchoRequest::Build(std::uint16_t identifier, std::uint16_t sequence, std::uint32_t stamp,
                                             const QByteArray &data) {
  TIdIcmpEchoRequest request;
  TIdIcmpHeader header;
  header.Type(IdIcmpType::EchoRequest);
  header.Code(0);
  header.Identifier(identifier);
  header.Sequence(sequence);
  request.Header(header);
  request.Stamp(stamp);
  request.Payload(data);
  header.Checksum(request.ComputeChecksum());
  request.Header(header);
  return request;
}
