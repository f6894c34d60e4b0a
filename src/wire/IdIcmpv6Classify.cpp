#include "wire/IdIcmpv6Classify.h"

#include "wire/IdByteOrder.h"
#include "wire/IdIpv6Address.h"

#include <algorithm>

namespace {

constexpr int IcmpHeader = 8;
constexpr int StampLength = 4;
// An error's quote starts after its own ICMPv6 header.
constexpr int QuoteOffset = IdIpv6HeaderLength + IcmpHeader;
constexpr int QuotedEchoOffset = QuoteOffset + IdIpv6HeaderLength;

// Whether the echo message at offset names the awaited echo: the type
// given, our identifier and sequence number, and our stamp where the
// datagram reaches it (always, when stampRequired).
bool NamesOurEcho(const std::uint8_t *bytes, int n, int offset, std::uint8_t type, const TAwaitedEcho &awaited,
                  bool stampRequired) {
  if (n < offset + IcmpHeader || bytes[offset] != type)
    return false;
  if (IdByteOrder::GetLE16(bytes + offset + 4) != awaited.Identifier ||
      IdByteOrder::GetLE16(bytes + offset + 6) != awaited.Sequence)
    return false;
  if (n < offset + IcmpHeader + StampLength)
    return !stampRequired;
  return IdByteOrder::GetLE32(bytes + offset + IcmpHeader) == awaited.Stamp;
}

bool IsIcmpv6Header(const std::uint8_t *bytes) { return (bytes[0] >> 4) == 6 && bytes[6] == IdIpv6NextHeaderIcmpv6; }

} // namespace

TDatagramVerdict IdClassifyIcmpv6Datagram(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int n,
                                          const TAwaitedEcho &awaited, TReplyStatus &status) {
  if (n == 0) {
    IdSetTimedOut(status, awaited.Sequence);
    return TDatagramVerdict::dvAnswer;
  }
  // What lies past the area was cut off by the receive: judge what is here.
  n = std::clamp(n, 0, IdIcmpReceiveBufferSize);
  const std::uint8_t *bytes = area;
  if (n < IdIpv6HeaderLength + IcmpHeader || !IsIcmpv6Header(bytes))
    return TDatagramVerdict::dvMalformed;

  const std::uint8_t type = bytes[IdIpv6HeaderLength];
  TReplyKind kind;
  switch (type) {
  case IdIcmpv6Type::EchoReply:
    if (!NamesOurEcho(bytes, n, IdIpv6HeaderLength, type, awaited, true))
      return TDatagramVerdict::dvNotOurs;
    kind = rkEchoReply;
    break;
  case IdIcmpv6Type::Unreachable:
  case IdIcmpv6Type::TimeExceeded:
    if (n < QuotedEchoOffset || !IsIcmpv6Header(bytes + QuoteOffset))
      return TDatagramVerdict::dvMalformed;
    if (!NamesOurEcho(bytes, n, QuotedEchoOffset, IdIcmpv6Type::EchoRequest, awaited, false))
      return TDatagramVerdict::dvNotOurs;
    kind = type == IdIcmpv6Type::Unreachable ? rkUnreachable : rkTtlExceeded;
    break;
  default:
    return TDatagramVerdict::dvOtherType;
  }

  TIdIpv6Address source;
  std::copy_n(bytes + 8, source.Bytes.size(), source.Bytes.begin());
  status.ReplyKind = kind;
  status.ReplyBytes = n;
  status.ReplyAddress = IdFormatIpv6Address(source);
  status.IcmpType = type;
  status.ReplySequence = awaited.Sequence;
  status.ReplyTtl = bytes[7];
  return TDatagramVerdict::dvAnswer;
}
