// libFuzzer target: any bytes and any length through the ICMPv6 datagram
// classification, cut to the receive area as the client hands it over.
//
// Input: as IcmpClassifyFuzz.cpp's: bytes 0-1 the length handed over
// (signed), bytes 2-3 the awaited identifier, bytes 4-5 the awaited
// sequence number, bytes 6-9 the awaited stamp (all little-endian), the
// rest the datagram, IPv6 header first.

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpv6Classify.h"
#include "wire/IdIcmpv6Header.h"
#include "wire/IdIpv6Header.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

constexpr std::size_t Preamble = 10;
// The echo client's receive area: a longer datagram is cut to it.
constexpr int ReceiveAreaSize = 1024;
constexpr int Ipv6Header = TIdIpv6Header::Length;
constexpr int IcmpHeader = TIdIcmpv6Header::Length;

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
         (n < at + IcmpHeader + 4 || GetLE32(area + at + IcmpHeader) == awaited.Stamp);
}

// An IPv6 header at `at` with an ICMPv6 message right behind it.
bool CarriesIcmpv6(const std::uint8_t *area, int at) { return (area[at] >> 4) == 6 && area[at + 6] == 58; }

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

  const TIdEchoAnswer answer = IdClassifyIcmpv6Datagram(std::span(area).first(static_cast<std::size_t>(n)), awaited);
  if (answer.Verdict != TDatagramVerdict::dvAnswer) {
    // Passed over, whatever the reason: nothing of the datagram is reported.
    Require(answer.Verdict == TDatagramVerdict::dvNotOurs || answer.Verdict == TDatagramVerdict::dvMalformed ||
            answer.Verdict == TDatagramVerdict::dvOtherType);
    Require(answer.Kind == rkError && answer.Bytes == 0 && answer.Source == TIdAddress());
    return 0;
  }
  // An answer is an IPv6 header and an echo reply echoing our request, or an
  // error quoting an ICMPv6 echo request of ours behind its IPv6 header.
  Require(CarriesIcmpv6(area, 0) && answer.Bytes == n && n >= Ipv6Header + IcmpHeader);
  Require(answer.IcmpType == area[Ipv6Header] && answer.Ttl == area[7]);
  if (answer.IcmpType == IdIcmpv6Type::EchoReply) {
    Require(answer.Kind == rkEchoReply && n >= Ipv6Header + IcmpHeader + 4 &&
            CarriesAwaited(area, Ipv6Header, n, awaited));
  } else {
    Require((answer.IcmpType == IdIcmpv6Type::Unreachable && answer.Kind == rkUnreachable) ||
            (answer.IcmpType == IdIcmpv6Type::TimeExceeded && answer.Kind == rkTtlExceeded));
    const int quoted = Ipv6Header + IcmpHeader;
    const int at = quoted + Ipv6Header;
    Require(CarriesIcmpv6(area, quoted) && n >= at + IcmpHeader);
    Require(area[at] == IdIcmpv6Type::EchoRequest && CarriesAwaited(area, at, n, awaited));
  }
  Require(answer.Source.Family == TIdFamily::Ipv6 &&
          std::equal(answer.Source.Ipv6.Bytes.begin(), answer.Source.Ipv6.Bytes.end(), area + 8));
  const auto again = IdParseIpv6Address(IdFormatAddress(answer.Source));
  Require(again && again->Address == answer.Source.Ipv6 && again->Zone.empty());
  return 0;
}
