// libFuzzer target: what an ICMPv6 socket may hand over, turned into the
// datagrams the classification reads, on both paths: a received message
// and an entry of an echo socket's error queue, with any request last sent
// and any receive area.
//
// Input: byte 0 the path (low bit: 0 message, 1 queued error); bytes 1-2
// the receive area's length and bytes 3-4 the last request's length (both
// little-endian); bytes 5-55 the values the socket hands over beside the
// bytes (sender or router, our address, hop limit, type, code, the
// request's destination); then the last request and behind it the message
// or quote.

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpv6Classify.h"
#include "wire/IdIcmpv6Datagram.h"
#include "wire/IdIcmpv6Header.h"
#include "wire/IdIpv6Header.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace IdIcmpv6Datagram;

namespace {

constexpr std::size_t Preamble = 56;
// The echo client's receive area: what it classifies at most.
constexpr std::size_t ReceiveAreaSize = 1024;
constexpr std::size_t Ipv6Header = TIdIpv6Header::Length;
constexpr std::size_t IcmpHeader = TIdIcmpv6Header::Length;
// Bytes of an echo message up to and with its identifier.
constexpr std::size_t ThroughIdentifier = 6;

// An outcome that breaks what the socket services rely on stops the run.
void Require(bool condition) {
  if (!condition)
    __builtin_trap();
}

TIdIpv6Address Address(const std::uint8_t *at) {
  TIdIpv6Address address;
  std::copy_n(at, address.Bytes.size(), address.Bytes.begin());
  return address;
}

// A header built here: version 6, ICMPv6 behind it, the given addresses and
// hop limit, and a payload length that says what follows.
void RequireHeader(TBytes bytes, const TIdIpv6Address &source, const TIdIpv6Address &destination, std::uint8_t hopLimit,
                   std::size_t payload) {
  const TIdIpv6Header header = TIdIpv6Header::Read(bytes);
  Require(header.Version() == 6 && header.NextHeader() == IdIpv6NextHeaderIcmpv6 && header.HopLimit() == hopLimit);
  Require(header.Source() == source && header.Destination() == destination);
  Require(header.PayloadLength() == std::min<std::size_t>(payload, 65535));
}

// A message as delivered: as it came, but for the identifier, which is the
// last request's when both reach one.
void RequireRestored(TBytes delivered, TBytes came, TBytes lastRequest) {
  Require(delivered.size() == came.size());
  const bool restored = came.size() >= ThroughIdentifier && lastRequest.size() >= ThroughIdentifier;
  for (std::size_t i = 0; i < came.size(); ++i)
    Require(delivered[i] == (restored && (i == 4 || i == 5) ? lastRequest[i] : came[i]));
}

// Writing into an area of any length gives the same whole length and, as
// far as the area reaches, the same bytes.
template <typename TConvert>
void RequireClipping(const std::vector<std::uint8_t> &whole, std::size_t area, TConvert convert) {
  std::vector<std::uint8_t> out(area, 0xA5);
  Require(convert(TArea(out)) == whole.size());
  const std::size_t written = std::min(area, whole.size());
  Require(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written), whole.begin()));
  Require(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(written), out.end(),
                      [](std::uint8_t b) { return b == 0xA5; }));
}

template <typename TConvert> std::vector<std::uint8_t> Whole(TConvert convert) {
  std::vector<std::uint8_t> datagram(convert(TArea()));
  convert(TArea(datagram));
  return datagram;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::uint8_t preamble[Preamble] = {};
  std::copy_n(data, std::min(size, Preamble), preamble);
  const bool queued = (preamble[0] & 1) != 0;
  const std::size_t area = IdByteOrder::GetLE16(preamble + 1);
  const std::uint8_t *fields = preamble + 5;
  const std::size_t rest = size > Preamble ? size - Preamble : 0;
  const std::size_t requestLength = std::min<std::size_t>(IdByteOrder::GetLE16(preamble + 3), rest);
  const TBytes lastRequest(data + Preamble, requestLength);
  const TBytes bytes(data + Preamble + requestLength, rest - requestLength);

  std::vector<std::uint8_t> datagram;
  if (!queued) {
    const TMessageInfo info{Address(fields), Address(fields + 16), fields[32]};
    const auto convert = [&](TArea out) { return FromMessage(info, bytes, lastRequest, out); };
    datagram = Whole(convert);
    Require(datagram.size() == Ipv6Header + bytes.size());
    RequireHeader(datagram, info.Source, info.Destination, info.HopLimit, bytes.size());
    RequireRestored(TBytes(datagram).subspan(Ipv6Header), bytes, lastRequest);
    RequireClipping(datagram, area, convert);
  } else {
    const TQueuedError error{Address(fields), Address(fields + 16), fields[33], fields[34], Address(fields + 35)};
    const auto convert = [&](TArea out) { return FromQueuedError(error, bytes, lastRequest, out); };
    datagram = Whole(convert);
    Require(datagram.size() == 2 * Ipv6Header + IcmpHeader + bytes.size());
    RequireHeader(datagram, error.Offender, error.Destination, QueuedErrorHopLimit, datagram.size() - Ipv6Header);
    const TBytes message = TBytes(datagram).subspan(Ipv6Header);
    const TIdIcmpv6Header icmp = TIdIcmpv6Header::Read(message);
    Require(icmp.Type() == error.Type && icmp.Code() == error.Code && icmp.Info() == 0);
    Require(icmp.Checksum() == IdIcmpv6Checksum(error.Offender, error.Destination, message));
    RequireHeader(message.subspan(IcmpHeader), error.Destination, error.RequestDestination, FixedQuotedHopLimit,
                  bytes.size());
    RequireRestored(message.subspan(IcmpHeader + Ipv6Header), bytes, lastRequest);
    RequireClipping(datagram, area, convert);
  }

  // Whatever came out, the classification takes it like any datagram,
  // waiting for the answer to the last request as the echo client would.
  TAwaitedEcho awaited{0, 100, 0};
  if (lastRequest.size() >= IcmpHeader + 4) {
    const TIdIcmpv6Header sent = TIdIcmpv6Header::Read(lastRequest);
    awaited = {sent.Identifier(), sent.Sequence(), IdByteOrder::GetLE32(&lastRequest[IcmpHeader])};
  }
  IdClassifyIcmpv6Datagram(TBytes(datagram).first(std::min(datagram.size(), ReceiveAreaSize)), awaited);
  return 0;
}
