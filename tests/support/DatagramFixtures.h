#pragma once

// Datagrams as the raw socket hands them over, one of every shape the
// classification meets: answers, datagrams to pass over, and malformed ones.
// The classification tests check each outcome; the fuzzers start from them.

#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdIcmpWire.h"

#include <QByteArray>
#include <cstdint>
#include <string_view>
#include <vector>

namespace DatagramFixtures {

enum class TOutcome { Answer, PassOver, Raises };

struct TFixture {
  const char *Name;
  QByteArray Bytes;
  int Length;               // the byte count handed to the classification
  std::uint16_t Awaited;    // sequence number the client waits for
  TOutcome Outcome;
  const char *Message;      // for Raises
  TReplyKind Kind;          // this and the rest for Answer
  std::uint8_t IcmpType;
  std::uint8_t Ttl;
  const char *Address;
};

inline QByteArray Hex(const char *hex) { return QByteArray::fromHex(hex); }

inline QByteArray With(QByteArray bytes, int at, std::uint8_t value) {
  bytes[at] = static_cast<char>(value);
  return bytes;
}

// Written out by hand, so they do not lean on the wire builders.
// An echo reply with sequence 100 from 192.0.2.7, time-to-live 57: 72 bytes.
inline QByteArray EchoReply100() {
  return Hex("4500 0048 1234 0000 3901 0000 c0000207 0a000001"   // IP, 20 bytes
             "00 00 0000 3412 6400 78563412 0000000000000000"    // ICMP header, stamp, zeros
             "3132333435363738393031323334353637383930313233343536373839303132");
}

// Time exceeded from router 10.0.0.254 (time-to-live 255) quoting the IP
// header and first 8 bytes of the request with sequence 100: 56 bytes.
inline QByteArray TimeExceeded100() {
  return Hex("4500 0038 abcd 0000 ff01 0000 0a0000fe 0a000001"   // IP
             "0b 00 0000 00000000"                               // ICMP time exceeded
             "4500 0048 1234 0000 0101 0000 0a000001 c0000207"   // quoted IP header
             "08 00 0000 3412 6400");                            // quoted request, 8 bytes
}

// The same with 4 option bytes in the quoted header (Q = 24): 60 bytes.
inline QByteArray TimeExceededQuotedOptions100() {
  return Hex("4500 003c abcd 0000 fe01 0000 0a0000fd 0a000001"
             "0b 00 0000 00000000"
             "4600 004c 1234 0000 0101 0000 0a000001 c0000207 01010100"
             "08 00 0000 3412 6400");
}

inline QByteArray RequestBytes(std::uint16_t sequence) {
  const auto request = TIdIcmpEchoRequest::Build(0x1234, sequence, 0x12345678,
                                                 "12345678901234567890123456789012");
  return QByteArray(reinterpret_cast<const char *>(request.Bytes().data()), IdIcmpRequestSize);
}

constexpr std::uint16_t AwaitedSequence = 100;
constexpr const char *NotEnough = "Not enough bytes received";
constexpr const char *NonEcho = "Non-echo type response received";

// What the classification itself says of a fixture; the echo client raises
// the message of a Raises fixture.
inline TDatagramVerdict Verdict(const TFixture &f) {
  switch (f.Outcome) {
  case TOutcome::Answer:
    return TDatagramVerdict::dvAnswer;
  case TOutcome::PassOver:
    return TDatagramVerdict::dvPassOver;
  case TOutcome::Raises:
    break;
  }
  return std::string_view(f.Message) == NotEnough ? TDatagramVerdict::dvTooShort
                                                  : TDatagramVerdict::dvNotEcho;
}

inline TFixture Answer(const char *name, const QByteArray &bytes, int length, TReplyKind kind,
                       std::uint8_t icmpType, std::uint8_t ttl, const char *address) {
  return {name, bytes, length, AwaitedSequence, TOutcome::Answer, "", kind, icmpType, ttl, address};
}

inline TFixture PassOver(const char *name, const QByteArray &bytes, int length) {
  return {name, bytes, length, AwaitedSequence, TOutcome::PassOver, "", rkError, 0, 0, ""};
}

inline TFixture Raises(const char *name, const QByteArray &bytes, int length, const char *message) {
  return {name, bytes, length, AwaitedSequence, TOutcome::Raises, message, rkError, 0, 0, ""};
}

inline std::vector<TFixture> All() {
  using namespace IdIcmpWire;
  const std::uint32_t client = AddressFromText("10.0.0.1");
  const std::uint32_t target = AddressFromText("192.0.2.7");
  const std::uint32_t router = AddressFromText("10.0.0.254");
  const QByteArray echo = EchoReply100();
  const QByteArray exceeded = TimeExceeded100();
  // Echo reply behind an IP header with 8 option bytes (H = 28).
  const QByteArray withOptions = IpHeader(target, client, 50, 52, 8) + echo.mid(20);
  // Unreachable from the router, quoting the whole request.
  const QByteArray unreachable = ErrorQuoting(router, client, 254, 3, 1, target, RequestBytes(100), 52);
  const QByteArray unreachableOther = ErrorQuoting(router, client, 254, 3, 1, target, RequestBytes(7), 52);
  const QByteArray redirect = With(exceeded, 20, 5);
  // An echo request that carries sequence 100, from 192.0.2.1.
  const QByteArray ownRequest = With(With(echo, 20, 8), 15, 1);
  const QByteArray sixtyByteHeader = IpHeader(target, client, 9, 52, 40) + echo.mid(20);

  return {
      Answer("echo_reply", echo, 72, rkEchoReply, 0, 57, "192.0.2.7"),
      PassOver("echo_reply_other_sequence", With(echo, 26, 99), 72),
      Answer("echo_request_awaited_sequence", ownRequest, 72, rkEchoReply, 8, 57, "192.0.2.1"),
      PassOver("echo_request_other_sequence", With(ownRequest, 27, 1), 72),
      Answer("echo_reply_ip_options", withOptions, 80, rkEchoReply, 0, 50, "192.0.2.7"),
      Answer("echo_reply_sixty_byte_header", sixtyByteHeader, 112, rkEchoReply, 0, 9, "192.0.2.7"),
      Answer("time_exceeded_awaited", exceeded, 56, rkTtlExceeded, 11, 255, "10.0.0.254"),
      PassOver("time_exceeded_other_request", With(exceeded, 54, 99), 56),
      Answer("time_exceeded_quoted_options", TimeExceededQuotedOptions100(), 60, rkTtlExceeded, 11,
             254, "10.0.0.253"),
      Answer("unreachable_awaited", unreachable, 100, rkUnreachable, 3, 254, "10.0.0.254"),
      PassOver("unreachable_other_request", unreachableOther, 100),
      // Cut after the ICMP header: the quoted sequence reads as zero.
      PassOver("time_exceeded_truncated", exceeded.left(28), 28),
      Raises("too_short_for_icmp_header", echo.left(27), 27, NotEnough),
      Raises("ip_header_only", echo.left(20), 20, NotEnough),
      Raises("header_length_beyond_datagram", With(echo, 0, 0x4F), 40, NotEnough),
      Raises("negative_length", echo, -1, NotEnough),
      Raises("not_ip_version_4", Hex("60000000"), 4, NotEnough),
      Raises("redirect_quoting_awaited", redirect, 56, NonEcho),
      Raises("redirect_quoting_other", With(redirect, 54, 99), 56, NonEcho),
  };
}

} // namespace DatagramFixtures
