#include "wire/IdIcmpClassify.h"

#include "wire/IdByteOrder.h"
#include "wire/IdIcmpHeader.h"
#include "wire/IdIpv4Header.h"

#include <netinet/in.h>

#include <span>

namespace {

// The stamp follows the ICMP header in an echo message.
constexpr int StampOffset = TIdIcmpHeader::Length;
constexpr int ThroughStamp = StampOffset + 4;

using TBytes = std::span<const std::uint8_t>;

// An IPv4 header that can be what it says: version 4, at least 20 bytes.
bool PlausibleHeader(const TIdIpv4Header &ip) {
  return ip.Version() == 4 && ip.HeaderLength() >= TIdIpv4Header::MinLength;
}

// Whether an echo message at `at` (its bytes reaching to `end`) is the one
// awaited: our identifier and sequence number, and our stamp when it
// carries one. stampRequired: a message that does not reach the stamp is
// not ours either.
TDatagramVerdict MatchEcho(TBytes bytes, int at, int end, const TAwaitedEcho &awaited, bool stampRequired) {
  const TIdIcmpHeader echo = TIdIcmpHeader::Read(bytes.subspan(static_cast<std::size_t>(at)));
  const bool hasStamp = end >= at + ThroughStamp;
  if (stampRequired && !hasStamp)
    return TDatagramVerdict::dvMalformed;
  if (echo.Identifier() != awaited.Identifier || echo.Sequence() != awaited.Sequence)
    return TDatagramVerdict::dvNotOurs;
  if (hasStamp && IdByteOrder::GetLE32(&bytes[static_cast<std::size_t>(at + StampOffset)]) != awaited.Stamp)
    return TDatagramVerdict::dvNotOurs;
  return TDatagramVerdict::dvAnswer;
}

// An error message (types 3, 11) at h: is the datagram it quotes our request?
TDatagramVerdict MatchQuote(TBytes bytes, int h, int n, const TAwaitedEcho &awaited) {
  const int quoteAt = h + TIdIcmpHeader::Length;
  if (n < quoteAt + TIdIpv4Header::MinLength)
    return TDatagramVerdict::dvMalformed;
  const TIdIpv4Header quoted = TIdIpv4Header::Read(bytes.subspan(static_cast<std::size_t>(quoteAt)));
  const int requestAt = quoteAt + quoted.HeaderLength();
  // Routers quote at least 8 bytes of the datagram: the whole ICMP header.
  if (!PlausibleHeader(quoted) || n < requestAt + TIdIcmpHeader::Length)
    return TDatagramVerdict::dvMalformed;
  if (quoted.Protocol() != IPPROTO_ICMP ||
      TIdIcmpHeader::Read(bytes.subspan(static_cast<std::size_t>(requestAt))).Type() != IdIcmpType::EchoRequest)
    return TDatagramVerdict::dvNotOurs;
  return MatchEcho(bytes, requestAt, n, awaited, false);
}

} // namespace

TIdEchoAnswer IdClassifyDatagram(std::span<const std::uint8_t> datagram, const TAwaitedEcho &awaited) {
  TIdEchoAnswer answer;
  const TBytes bytes = datagram;
  const int n = static_cast<int>(bytes.size());
  const TIdIpv4Header ip = TIdIpv4Header::Read(bytes);
  const int h = ip.HeaderLength();
  if (!PlausibleHeader(ip) || n < h + TIdIcmpHeader::Length)
    return answer;

  // Every read below lies within the datagram: its length is checked before it.
  const std::uint8_t type = TIdIcmpHeader::Read(bytes.subspan(static_cast<std::size_t>(h))).Type();
  switch (type) {
  case IdIcmpType::EchoReply:
    answer.Kind = rkEchoReply;
    answer.Verdict = MatchEcho(bytes, h, n, awaited, true);
    break;
  case IdIcmpType::Unreachable:
  case IdIcmpType::TimeExceeded:
    answer.Kind = type == IdIcmpType::Unreachable ? rkUnreachable : rkTtlExceeded;
    answer.Verdict = MatchQuote(bytes, h, n, awaited);
    break;
  default:
    // Our own request on loopback among them: a request never answers.
    answer.Verdict = TDatagramVerdict::dvOtherType;
  }
  if (answer.Verdict != TDatagramVerdict::dvAnswer)
    return TIdEchoAnswer::PassedOver(answer.Verdict);

  answer.Bytes = n;
  answer.Source = TIdAddress::FromIpv4(ip.Source());
  answer.IcmpType = type;
  answer.Ttl = ip.TimeToLive();
  return answer;
}
