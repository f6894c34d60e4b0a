#pragma once

// Classifying a datagram the raw socket handed over: is it the answer to the
// echo being waited for? Pure code over the receive area, so tests and the
// fuzzer feed bytes straight in.

#include "wire/IdReplyStatus.h"

#include <cstdint>

// The echo client's receive area; a longer datagram is cut to it.
constexpr int IdIcmpReceiveBufferSize = 1024;

enum class TDatagramVerdict : std::uint8_t {
  dvAnswer,   // the answer: the wait is over, status filled
  dvPassOver, // an accepted type about another echo: the wait goes on
  dvTooShort, // shorter than its IP header plus an ICMP header
  dvNotEcho,  // a type other than 0, 3, 8 or 11, whatever it is about
};

// Classifies the datagram in a receive area (bytes past n read as zero), n
// being its length, 0 when nothing came. Nothing that came gives dvAnswer
// with the time-out values. Otherwise ReplyKind becomes rkError, then the
// kind of an accepted type; the other fields are filled only for the
// answer. The type is judged before the sequence number. Never reads outside
// the receive area.
TDatagramVerdict IdClassifyDatagram(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int n,
                                    std::uint16_t awaitedSequence, TReplyStatus &status);
