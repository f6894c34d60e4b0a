// libFuzzer target: any bytes and any length through the datagram
// classification, with a zeroed receive area as the client hands it over.
//
// Input: bytes 0-1 the length handed over (signed, little-endian, so negative
// and oversized lengths come up too), bytes 2-3 the awaited sequence number,
// the rest the datagram.

#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpWire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// An outcome that breaks what the client relies on stops the run.
void Require(bool condition) {
  if (!condition)
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::uint8_t header[4] = {};
  std::memcpy(header, data, size < 4 ? size : 4);
  const int n = static_cast<std::int16_t>(header[0] | (header[1] << 8));
  const auto awaited = static_cast<std::uint16_t>(header[2] | (header[3] << 8));

  std::uint8_t area[IdIcmpReceiveBufferSize] = {};
  if (size > 4) {
    const std::size_t body = size - 4;
    std::memcpy(area, data + 4, body < sizeof area ? body : sizeof area);
  }

  TReplyStatus status;
  switch (IdClassifyDatagram(area, n, awaited, status)) {
  case TDatagramVerdict::dvAnswer:
    break;
  case TDatagramVerdict::dvPassOver:
    Require(status.ReplyKind == rkEchoReply || status.ReplyKind == rkUnreachable ||
            status.ReplyKind == rkTtlExceeded);
    Require(status.ReplyBytes == 0 && status.ReplyAddress.isEmpty());
    return 0;
  case TDatagramVerdict::dvTooShort:
  case TDatagramVerdict::dvNotEcho:
    // The echo client raises for these; nothing of the datagram is reported.
    Require(status.ReplyKind == rkError && status.ReplyBytes == 0);
    return 0;
  default:
    Require(false);
  }
  Require(status.ReplySequence == awaited);
  Require(status.ReplyKind != rkError);
  if (n == 0) {
    Require(status.ReplyKind == rkTimedOut && status.ReplyBytes == 0);
  } else {
    Require(status.ReplyBytes == n && n >= 8);
    Require(status.ReplyKind == rkEchoReply || status.ReplyKind == rkUnreachable ||
            status.ReplyKind == rkTtlExceeded);
    Require(IdIcmpWire::AddressToText(IdIcmpWire::AddressFromText(status.ReplyAddress)) ==
            status.ReplyAddress);
  }
  return 0;
}
