#pragma once

// What one echo comes to: the record the echo client hands to OnReply.

#include <QString>
#include <cstdint>

enum class TReplyKind : std::uint8_t {
  rkEchoReply = 0,
  rkError = 1,
  rkTimedOut = 2,
  rkUnreachable = 3,
  rkTtlExceeded = 4,
};
using enum TReplyKind;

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
