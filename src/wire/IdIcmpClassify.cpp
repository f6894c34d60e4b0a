#include "wire/IdIcmpClassify.h"

#include "wire/IdIcmpHeader.h"
#include "wire/IdIpv4Address.h"
#include "wire/IdIpv4Header.h"

#include <span>

TDatagramVerdict IdClassifyDatagram(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int n,
                                    std::uint16_t awaitedSequence, TReplyStatus &status) {
  if (n == 0) {
    IdSetTimedOut(status, awaitedSequence);
    return TDatagramVerdict::dvAnswer;
  }
  status.ReplyKind = rkError;
  const std::span<const std::uint8_t> bytes(area);
  const TIdIpv4Header ip = TIdIpv4Header::Read(bytes);
  const int h = ip.HeaderLength();
  if (n < h + TIdIcmpHeader::Length)
    return TDatagramVerdict::dvTooShort;

  // Both header lengths are at most 60 bytes: every read below lies far
  // inside the receive area.
  const TIdIcmpHeader icmp = TIdIcmpHeader::Read(bytes.subspan(static_cast<std::size_t>(h)));
  std::uint16_t sequence = 0;
  switch (icmp.Type()) {
  case IdIcmpType::EchoReply:
  case IdIcmpType::EchoRequest:
    status.ReplyKind = rkEchoReply;
    sequence = icmp.Sequence();
    break;
  case IdIcmpType::Unreachable:
  case IdIcmpType::TimeExceeded: {
    status.ReplyKind = icmp.Type() == IdIcmpType::Unreachable ? rkUnreachable : rkTtlExceeded;
    // The error quotes the request's IP header, then the request's start.
    const auto quote = bytes.subspan(static_cast<std::size_t>(h) + TIdIcmpHeader::Length);
    const int q = TIdIpv4Header::Read(quote).HeaderLength();
    sequence = TIdIcmpHeader::Read(quote.subspan(static_cast<std::size_t>(q))).Sequence();
    break;
  }
  default:
    return TDatagramVerdict::dvNotEcho;
  }
  if (sequence != awaitedSequence)
    return TDatagramVerdict::dvPassOver;

  status.ReplyBytes = n;
  status.ReplyAddress = IdFormatDottedQuad(ip.Source());
  status.IcmpType = icmp.Type();
  status.ReplySequence = sequence;
  status.ReplyTtl = ip.TimeToLive();
  return TDatagramVerdict::dvAnswer;
}
