#pragma once

// Datagrams as the raw socket hands them over, one of every shape the
// classification meets: answers, traffic of others to pass over, other
// types, and malformed ones. The classification tests check each verdict;
// the fuzzers start from them.

#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdIcmpWire.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace DatagramFixtures {

struct TFixture {
  const char *Name;
  QByteArray Bytes;
  int Length;           // the byte count handed to the classification
  TAwaitedEcho Awaited; // what the request being answered carried
  TDatagramVerdict Verdict;
  TReplyKind Kind; // this and the rest for dvAnswer
  std::uint8_t IcmpType;
  std::uint8_t Ttl;
  const char *Address;
};

inline QByteArray Hex(const char *hex) { return QByteArray::fromHex(hex); }

inline QByteArray With(QByteArray bytes, int at, std::uint8_t value) {
  bytes[at] = static_cast<char>(value);
  return bytes;
}

// The request every fixture answers or not: identifier 0x1234, sequence
// 100, stamp 0x12345678, each little-endian on the wire.
constexpr std::uint16_t AwaitedSequence = 100;
constexpr TAwaitedEcho Awaited{0x1234, AwaitedSequence, 0x12345678};

// Written out by hand, so they do not lean on the wire builders.
// An echo reply to the awaited request from 192.0.2.7, time-to-live 57: 72 bytes.
inline QByteArray EchoReply100() {
  return Hex("4500 0048 1234 0000 3901 0000 c0000207 0a000001" // IP, 20 bytes
             "00 00 0000 3412 6400 78563412 0000000000000000"  // ICMP header, stamp, zeros
             "3132333435363738393031323334353637383930313233343536373839303132");
}

// Time exceeded from router 10.0.0.254 (time-to-live 255) quoting the IP
// header and first 8 bytes of the awaited request: 56 bytes.
inline QByteArray TimeExceeded100() {
  return Hex("4500 0038 abcd 0000 ff01 0000 0a0000fe 0a000001" // IP
             "0b 00 0000 00000000"                             // ICMP time exceeded
             "4500 0048 1234 0000 0101 0000 0a000001 c0000207" // quoted IP header
             "08 00 0000 3412 6400");                          // quoted request, 8 bytes
}

// The same with 4 option bytes in the quoted header (Q = 24): 60 bytes.
inline QByteArray TimeExceededQuotedOptions100() {
  return Hex("4500 003c abcd 0000 fe01 0000 0a0000fd 0a000001"
             "0b 00 0000 00000000"
             "4600 004c 1234 0000 0101 0000 0a000001 c0000207 01010100"
             "08 00 0000 3412 6400");
}

inline QByteArray RequestBytes(std::uint16_t sequence, std::uint32_t stamp = Awaited.Stamp,
                               std::uint16_t identifier = Awaited.Identifier) {
  const auto request = TIdIcmpEchoRequest::Build(identifier, sequence, stamp, "12345678901234567890123456789012");
  return QByteArray(reinterpret_cast<const char *>(request.Bytes().data()), IdIcmpRequestSize);
}

inline TFixture Answer(const char *name, const QByteArray &bytes, int length, TReplyKind kind, std::uint8_t icmpType,
                       std::uint8_t ttl, const char *address) {
  return {name, bytes, length, Awaited, TDatagramVerdict::dvAnswer, kind, icmpType, ttl, address};
}

// A datagram the wait passes over, and why.
inline TFixture PassOver(const char *name, const QByteArray &bytes, int length, TDatagramVerdict verdict) {
  return {name, bytes, length, Awaited, verdict, rkError, 0, 0, ""};
}

inline std::vector<TFixture> All() {
  using namespace IdIcmpWire;
  using enum TDatagramVerdict;
  const std::uint32_t client = AddressFromText("10.0.0.1");
  const std::uint32_t target = AddressFromText("192.0.2.7");
  const std::uint32_t router = AddressFromText("10.0.0.254");
  const std::uint32_t loopback = AddressFromText("127.0.0.1");
  const QByteArray request = RequestBytes(AwaitedSequence);
  const QByteArray echo = EchoReply100();
  const QByteArray exceeded = TimeExceeded100();
  // Echo reply behind an IP header with 8 option bytes (H = 28).
  const QByteArray withOptions = IpHeader(target, client, 50, 52, 8) + echo.mid(20);
  // Unreachable from the router, quoting the whole request.
  const QByteArray unreachable = ErrorQuoting(router, client, 254, 3, 1, target, request, 52);
  const QByteArray unreachableOther = ErrorQuoting(router, client, 254, 3, 1, target, RequestBytes(7), 52);
  // The same request sent by an earlier echo of the run: another stamp.
  const QByteArray earlier = RequestBytes(AwaitedSequence, 0x123442F0);
  const QByteArray redirect = With(exceeded, 20, 5);
  // An echo request that carries the awaited fields, from 192.0.2.1.
  const QByteArray ownRequest = With(With(echo, 20, 8), 15, 1);
  // Our own request as a raw socket sees it on loopback, time-to-live 100.
  const QByteArray loopbackRequest = IpHeader(loopback, loopback, 100, 52) + request;
  const QByteArray sixtyByteHeader = IpHeader(target, client, 9, 52, 40) + echo.mid(20);
  // Messages of other types from the target, carrying the request's bytes
  // where an echo has its fields; errors quoting the whole request.
  const auto otherType = [&](std::uint8_t type) { return EchoReply(target, client, 60, request, type); };
  const auto errorOfType = [&](std::uint8_t type, std::uint8_t code) {
    return ErrorQuoting(router, client, 254, type, code, target, request, 52);
  };

  return {
      Answer("echo_reply", echo, 72, rkEchoReply, 0, 57, "192.0.2.7"),
      PassOver("echo_reply_other_sequence", With(echo, 26, 99), 72, dvNotOurs),
      // Forged, or another program's: the awaited sequence, another identifier.
      PassOver("echo_reply_foreign_identifier", With(echo, 24, 0x35), 72, dvNotOurs),
      PassOver("echo_reply_foreign_identifier_high_byte", With(echo, 25, 0x13), 72, dvNotOurs),
      // The late reply to an earlier echo of the run: same identifier and sequence.
      PassOver("echo_reply_earlier_stamp", EchoReply(target, client, 57, earlier), 72, dvNotOurs),
      PassOver("echo_reply_stamp_high_byte", With(echo, 31, 0x13), 72, dvNotOurs),
      // Cut before the stamp ends: nothing shows it answers this echo.
      PassOver("echo_reply_cut_to_header", echo, 28, dvMalformed),
      PassOver("echo_reply_cut_inside_stamp", echo, 31, dvMalformed),
      Answer("echo_reply_cut_after_stamp", echo, 32, rkEchoReply, 0, 57, "192.0.2.7"),
      PassOver("echo_request_awaited_fields", ownRequest, 72, dvOtherType),
      PassOver("echo_request_other_sequence", With(ownRequest, 27, 1), 72, dvOtherType),
      PassOver("own_request_on_loopback", loopbackRequest, 72, dvOtherType),
      Answer("echo_reply_ip_options", withOptions, 80, rkEchoReply, 0, 50, "192.0.2.7"),
      Answer("echo_reply_sixty_byte_header", sixtyByteHeader, 112, rkEchoReply, 0, 9, "192.0.2.7"),
      Answer("time_exceeded_awaited", exceeded, 56, rkTtlExceeded, 11, 255, "10.0.0.254"),
      PassOver("time_exceeded_other_request", With(exceeded, 54, 99), 56, dvNotOurs),
      PassOver("time_exceeded_foreign_identifier", With(exceeded, 52, 0x99), 56, dvNotOurs),
      // Someone's UDP or TCP probe whose bytes happen to read like ours.
      PassOver("time_exceeded_quoting_udp", With(exceeded, 37, 17), 56, dvNotOurs),
      PassOver("time_exceeded_quoting_an_echo_reply", With(exceeded, 48, 0), 56, dvNotOurs),
      Answer("time_exceeded_quoted_options", TimeExceededQuotedOptions100(), 60, rkTtlExceeded, 11, 254, "10.0.0.253"),
      Answer("unreachable_awaited", unreachable, 100, rkUnreachable, 3, 254, "10.0.0.254"),
      PassOver("unreachable_other_request", unreachableOther, 100, dvNotOurs),
      PassOver("unreachable_quoting_earlier_stamp", ErrorQuoting(router, client, 254, 3, 1, target, earlier, 52), 100,
               dvNotOurs),
      // The stamp counts where the quote holds all of it, and only there.
      PassOver("unreachable_quoting_through_earlier_stamp",
               ErrorQuoting(router, client, 254, 3, 1, target, earlier, 12), 60, dvNotOurs),
      Answer("unreachable_quoting_half_an_earlier_stamp", ErrorQuoting(router, client, 254, 3, 1, target, earlier, 10),
             58, rkUnreachable, 3, 254, "10.0.0.254"),
      // Cut after the ICMP header: no quote to judge.
      PassOver("time_exceeded_truncated", exceeded.left(28), 28, dvMalformed),
      PassOver("time_exceeded_quote_cut_before_sequence", exceeded, 54, dvMalformed),
      PassOver("time_exceeded_quoted_header_too_short", With(exceeded, 28, 0x44), 56, dvMalformed),
      PassOver("time_exceeded_quoted_header_not_ip_version_4", With(exceeded, 28, 0x65), 56, dvMalformed),
      PassOver("too_short_for_icmp_header", echo.left(27), 27, dvMalformed),
      PassOver("ip_header_only", echo.left(20), 20, dvMalformed),
      PassOver("header_length_beyond_datagram", With(echo, 0, 0x4F), 40, dvMalformed),
      PassOver("header_length_below_twenty", With(echo, 0, 0x44), 72, dvMalformed),
      PassOver("negative_length", echo, -1, dvMalformed),
      PassOver("not_ip_version_4", Hex("60000000"), 4, dvMalformed),
      PassOver("ip_version_6_header_length", With(echo, 0, 0x65), 72, dvMalformed),
      PassOver("redirect_quoting_awaited", redirect, 56, dvOtherType),
      PassOver("redirect_quoting_other", With(redirect, 54, 99), 56, dvOtherType),
      PassOver("redirect_quoting_whole_request", errorOfType(5, 1), 100, dvOtherType),
      PassOver("source_quench_quoting_request", errorOfType(4, 0), 100, dvOtherType),
      PassOver("parameter_problem_quoting_request", errorOfType(12, 0), 100, dvOtherType),
      PassOver("router_advertisement", otherType(9), 72, dvOtherType),
      PassOver("router_solicitation", otherType(10), 72, dvOtherType),
      PassOver("timestamp_request", otherType(13), 72, dvOtherType),
      PassOver("timestamp_reply", otherType(14), 72, dvOtherType),
      PassOver("address_mask_request", otherType(17), 72, dvOtherType),
      PassOver("address_mask_reply", otherType(18), 72, dvOtherType),
      PassOver("type_255", otherType(255), 72, dvOtherType),
  };
}

} // namespace DatagramFixtures
