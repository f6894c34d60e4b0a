#include "wire/IdIcmpv6Classify.h"

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpv6Header.h"
#include "wire/IdIpv6Header.h"

namespace {

using TBytes = std::span<const std::uint8_t>;

// The stamp follows the ICMPv6 header in an echo message.
constexpr std::size_t StampOffset = TIdIcmpv6Header::Length;
constexpr std::size_t ThroughStamp = StampOffset + 4;
// Where an error's quote starts, and the quoted echo after its header.
constexpr std::size_t QuoteOffset = TIdIpv6Header::Length + TIdIcmpv6Header::Length;
constexpr std::size_t QuotedEchoOffset = QuoteOffset + TIdIpv6Header::Length;

// Whether the echo message at the front of echo names the awaited echo:
// the type given, our identifier and sequence number, and our stamp where
// the datagram reaches it (always, when stampRequired).
bool NamesOurEcho(TBytes echo, std::uint8_t type, const TAwaitedEcho &awaited, bool stampRequired) {
  if (echo.size() < TIdIcmpv6Header::Length)
    return false;
  const TIdIcmpv6Header header = TIdIcmpv6Header::Read(echo);
  if (header.Type() != type || header.Identifier() != awaited.Identifier || header.Sequence() != awaited.Sequence)
    return false;
  if (echo.size() < ThroughStamp)
    return !stampRequired;
  return IdByteOrder::GetLE32(&echo[StampOffset]) == awaited.Stamp;
}

// An IPv6 header with an ICMPv6 message right behind it.
bool IsIcmpv6Header(const TIdIpv6Header &ip) { return ip.Version() == 6 && ip.NextHeader() == IdIpv6NextHeaderIcmpv6; }

} // namespace

TIdEchoAnswer IdClassifyIcmpv6Datagram(std::span<const std::uint8_t> datagram, const TAwaitedEcho &awaited) {
  TIdEchoAnswer answer;
  const TIdIpv6Header ip = TIdIpv6Header::Read(datagram);
  if (datagram.size() < TIdIpv6Header::Length + TIdIcmpv6Header::Length || !IsIcmpv6Header(ip))
    return answer;

  const TBytes message = datagram.subspan(TIdIpv6Header::Length);
  const std::uint8_t type = TIdIcmpv6Header::Read(message).Type();
  switch (type) {
  case IdIcmpv6Type::EchoReply:
    if (!NamesOurEcho(message, type, awaited, true))
      return TIdEchoAnswer::PassedOver(TDatagramVerdict::dvNotOurs);
    answer.Kind = rkEchoReply;
    break;
  case IdIcmpv6Type::Unreachable:
  case IdIcmpv6Type::TimeExceeded:
    if (datagram.size() < QuotedEchoOffset || !IsIcmpv6Header(TIdIpv6Header::Read(datagram.subspan(QuoteOffset))))
      return TIdEchoAnswer::PassedOver(TDatagramVerdict::dvMalformed);
    if (!NamesOurEcho(datagram.subspan(QuotedEchoOffset), IdIcmpv6Type::EchoRequest, awaited, false))
      return TIdEchoAnswer::PassedOver(TDatagramVerdict::dvNotOurs);
    answer.Kind = type == IdIcmpv6Type::Unreachable ? rkUnreachable : rkTtlExceeded;
    break;
  default:
    return TIdEchoAnswer::PassedOver(TDatagramVerdict::dvOtherType);
  }

  answer.Verdict = TDatagramVerdict::dvAnswer;
  answer.Bytes = static_cast<std::int32_t>(datagram.size());
  answer.Source = TIdAddress::FromIpv6(ip.Source());
  answer.IcmpType = type;
  answer.Ttl = ip.HopLimit();
  return answer;
}
