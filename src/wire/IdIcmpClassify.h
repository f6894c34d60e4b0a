#pragma once

// Classifying a datagram the raw socket handed over: is it the answer to the
// echo being waited for? Pure code over the receive area, so tests and the
// fuzzer feed bytes straight in.
//
// A raw ICMP socket sees every ICMP message that reaches the machine: our
// own request on loopback, other programs' echoes, replies to earlier
// echoes, and whatever anyone chooses to send. Only a message that carries
// back what this very request carried is believed:
// - an echo reply (type 0) with our identifier, the awaited sequence number
//   and the stamp of the request this echo sent;
// - a destination-unreachable or time-exceeded message (types 3, 11) that
//   quotes an ICMP echo request with our identifier and the awaited
//   sequence number, and our stamp where the router quoted that far.
// Everything else is passed over.

#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdReplyStatus.h"

#include <cstdint>

// The echo client's receive area; a longer datagram is cut to it.
constexpr int IdIcmpReceiveBufferSize = 1024;

// What the request being answered carried, and an answer must carry back.
struct TAwaitedEcho {
  std::uint16_t Identifier = 0;
  std::uint16_t Sequence = 0;
  std::uint32_t Stamp = 0;

  static TAwaitedEcho Of(const TIdIcmpEchoRequest &request);
};

enum class TDatagramVerdict : std::uint8_t {
  dvAnswer,    // the answer: the wait is over, status filled
  dvNotOurs,   // an echo reply or an error about an echo, but not about this one
  dvMalformed, // too short or malformed to be one of ours
  dvOtherType, // a type that never answers an echo: anything but 0, 3 and 11
};

// Classifies the datagram in a receive area (bytes past n read as zero), n
// being its length, 0 when nothing came. Nothing that came gives dvAnswer
// with the time-out values. Otherwise ReplyKind becomes rkError, and only
// the answer fills the fields. Only dvAnswer ends the wait. Never reads
// outside the receive area, and no byte past n decides anything.
TDatagramVerdict IdClassifyDatagram(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int n,
                                    const TAwaitedEcho &awaited, TReplyStatus &status);
