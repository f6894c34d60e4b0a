// libFuzzer target: any bytes and any length through the datagram
// classification, cut to the receive area as the client hands it over.
//
// Input: bytes 0-1 the length handed over (signed, little-endian, so negative
// and oversized lengths come up too), bytes 2-3 the awaited identifier,
// bytes 4-5 the awaited sequence number, bytes 6-9 the awaited stamp (all
// little-endian), the rest the datagram.

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpClassify.h"
#include "wire/IdIpv4Address.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

constexpr std::size_t Preamble = 10;
// The echo client's receive area: a longer datagram is cut to it.
constexpr int ReceiveAreaSize = 1024;

// An outcome that breaks what the client relies on stops the run.
void Require(bool condition) {
  if (!condition)
    __builtin_trap();
}

// Whether the echo message at `at` carries the awaited identifier and
// sequence number, and the stamp when the datagram reaches that far.
bool CarriesAwaited(const std::uint8_t *area, int at, int n, const TAwaitedEcho &awaited) {
  using namespace IdByteOrder;
  return GetLE16(area + at + 4) == awaited.Identifier && GetLE16(area + at + 6) == awaited.Sequence &&
         (n < at + 12 || GetLE32(area + at + 8) == awaited.Stamp);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::uint8_t preamble[Preamble] = {};
  std::memcpy(preamble, data, size < Preamble ? size : Preamble);
  const int n = std::clamp<int>(static_cast<std::int16_t>(IdByteOrder::GetLE16(preamble)), 0, ReceiveAreaSize);
  const TAwaitedEcho awaited{IdByteOrder::GetLE16(preamble + 2), IdByteOrder::GetLE16(preamble + 4),
                             IdByteOrder::GetLE32(preamble + 6)};

  std::uint8_t area[ReceiveAreaSize] = {};
  if (size > Preamble) {
    const std::size_t body = size - Preamble;
    std::memcpy(area, data + Preamble, body < sizeof area ? body : sizeof area);
  }

  const TIdEchoAnswer answer = IdClassifyDatagram(std::span(area).first(static_cast<std::size_t>(n)), awaited);
  if (answer.Verdict != TDatagramVerdict::dvAnswer) {
    // Passed over, whatever the reason: nothing of the datagram is reported.
    Require(answer.Verdict == TDatagramVerdict::dvNotOurs || answer.Verdict == TDatagramVerdict::dvMalformed ||
            answer.Verdict == TDatagramVerdict::dvOtherType);
    Require(answer.Kind == rkError && answer.Bytes == 0 && answer.Source == TIdAddress());
    return 0;
  }
  // An answer is a whole IPv4 header and an echo reply echoing our request,
  // or an error quoting an ICMP echo request of ours.
  const int h = (area[0] & 0x0F) * 4;
  Require((area[0] >> 4) == 4 && h >= 20 && answer.Bytes == n && n >= h + 8);
  Require(answer.IcmpType == area[h] && answer.Ttl == area[8]);
  if (answer.IcmpType == 0) {
    Require(answer.Kind == rkEchoReply && n >= h + 12 && CarriesAwaited(area, h, n, awaited));
  } else {
    Require((answer.IcmpType == 3 && answer.Kind == rkUnreachable) ||
            (answer.IcmpType == 11 && answer.Kind == rkTtlExceeded));
    const int q = (area[h + 8] & 0x0F) * 4;
    const int at = h + 8 + q;
    Require((area[h + 8] >> 4) == 4 && q >= 20 && area[h + 8 + 9] == 1 && n >= at + 8);
    Require(area[at] == 8 && CarriesAwaited(area, at, n, awaited));
  }
  Require(answer.Source.Family == TIdFamily::Ipv4 && answer.Source.Ipv4 == IdByteOrder::GetBE32(area + 12));
  Require(IdParseDottedQuad(IdFormatAddress(answer.Source)) == answer.Source.Ipv4);
  return 0;
}
