/*
 * Fills a TReplyStatus from one receive. When nothing came, it gets the time-out values. Otherwise
 * the family's classifier decides whether the bytes are the awaited answer, and only then are its
 * fields copied in.
 */
#include "icmp/IdReplyStatus.h"

#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpv6Classify.h"

#include <algorithm>

void IdSetTimedOut(TReplyStatus &status, std::uint16_t sequence) {
  status.ReplyBytes = 0;
  status.ReplyAddress = QStringLiteral("0.0.0.0");
  status.IcmpType = 0;
  status.ReplySequence = sequence;
  status.ReplyTtl = 0;
  status.ReplyKind = rkTimedOut;
}

TDatagramVerdict IdJudgeDatagram(TIdFamily family, std::span<const std::uint8_t> area, int n,
                                 const TAwaitedEcho &awaited, TReplyStatus &status) {
  // A zero count means the wait ran out, and that still ends it, reporting the awaited sequence as
  // timed out.
  if (n == 0) {
    IdSetTimedOut(status, awaited.Sequence);
    return TDatagramVerdict::dvAnswer;
  }
  // Any verdict but dvAnswer returns with ReplyKind rkError and every other field untouched.
  status.ReplyKind = rkError;
  // What lies past the area was cut off by the receive: judge what is here.
  const auto datagram = area.first(static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(area.size()))));
  const TIdEchoAnswer answer =
      family == TIdFamily::Ipv6 ? IdClassifyIcmpv6Datagram(datagram, awaited) : IdClassifyDatagram(datagram, awaited);
  if (answer.Verdict != TDatagramVerdict::dvAnswer)
    return answer.Verdict;
  status.ReplyBytes = answer.Bytes;
  status.ReplyAddress = QString::fromStdString(IdFormatAddress(answer.Source));
  status.IcmpType = answer.IcmpType;
  status.ReplySequence = awaited.Sequence;
  status.ReplyTtl = answer.Ttl;
  status.ReplyKind = answer.Kind;
  return TDatagramVerdict::dvAnswer;
}
