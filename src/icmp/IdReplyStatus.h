#pragma once

// What one echo comes to: the record the echo client hands to OnReply, and
// how a judged datagram becomes one.

#include "wire/IdEchoMatch.h"

#include <QString>
#include <cstdint>
#include <span>

struct TReplyStatus {
  std::int32_t ReplyBytes = 0;
  QString ReplyAddress;
  std::uint8_t IcmpType = 0;
  std::uint16_t ReplySequence = 0;
  std::uint32_t RoundTripMs = 0;
  std::uint8_t ReplyTtl = 0;
  TReplyKind ReplyKind = rkEchoReply;
};

// The values a wait that got no answer reports; RoundTripMs is left alone.
void IdSetTimedOut(TReplyStatus &status, std::uint16_t sequence);

// The echo client's receive area; a longer datagram is cut to it.
constexpr int IdIcmpReceiveBufferSize = 1024;

// Judges the datagram of n bytes at the front of area by the rules of its
// family (IdIcmpClassify.h, IdIcmpv6Classify.h), n being 0 when nothing
// came: that gives dvAnswer with the time-out values. Otherwise ReplyKind
// becomes rkError, and only the answer fills the fields (ReplySequence the
// awaited one). Only dvAnswer ends the wait. No byte past n, nor past the
// area, decides anything.
TDatagramVerdict IdJudgeDatagram(TIdFamily family, std::span<const std::uint8_t> area, int n,
                                 const TAwaitedEcho &awaited, TReplyStatus &status);
