#pragma once

// Datagrams as the raw socket hands them over, one of every shape the
// classification meets (IPv4 here, ICMPv6 in Icmpv6 below): answers, traffic of others to pass over, other
// types, and malformed ones. The classification tests check each verdict;
// the fuzzers start from them.

#include "icmp/IdReplyStatus.h"
#include "sim/IdIcmpBuilders.h"
#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdIcmpv6Header.h"
#include "wire/IdIpv4Address.h"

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
  using namespace IdIcmpBuilders;
  using enum TDatagramVerdict;
  const std::uint32_t client = IdParseDottedQuad("10.0.0.1").value();
  const std::uint32_t target = IdParseDottedQuad("192.0.2.7").value();
  const std::uint32_t router = IdParseDottedQuad("10.0.0.254").value();
  const std::uint32_t loopback = IdParseDottedQuad("127.0.0.1").value();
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
      // A router must quote the request's whole ICMP header, 8 bytes behind
      // the quoted IP header however long that is: one byte short is no quote.
      PassOver("time_exceeded_quote_one_byte_short", exceeded, 55, dvMalformed),
      PassOver("time_exceeded_quoted_options_quote_one_byte_short", TimeExceededQuotedOptions100(), 59, dvMalformed),
      Answer("unreachable_quoting_exactly_eight_bytes", ErrorQuoting(router, client, 254, 3, 1, target, request, 8), 56,
             rkUnreachable, 3, 254, "10.0.0.254"),
      PassOver("unreachable_quoting_seven_bytes", ErrorQuoting(router, client, 254, 3, 1, target, request, 7), 55,
               dvMalformed),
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

// ICMPv6 datagrams as the socket services hand them over (a 40-byte IPv6
// header in front), one of every shape the ICMPv6 classification meets.
// The awaited echo: identifier 0x1234, sequence 7, stamp 0xA1B2C3D4; our
// address 2001:db8::1, the target 2001:db8:4::2 (replies with hop limit
// 61), the router 2001:db8:1::1 (errors with hop limit 64).
namespace Icmpv6 {

constexpr std::uint16_t Ours = 0x1234;
constexpr std::uint16_t AwaitedSequence = 7;
constexpr std::uint32_t Stamp = 0xA1B2C3D4;
constexpr TAwaitedEcho Awaited{Ours, AwaitedSequence, Stamp};
inline const QString Client = QStringLiteral("2001:db8::1");
inline const QString Target = QStringLiteral("2001:db8:4::2");
inline const QString Router = QStringLiteral("2001:db8:1::1");

// Where an error's quoted IPv6 header starts, and the quoted echo after it.
constexpr int QuotedHeaderAt = 40 + 8;
constexpr int QuotedEchoAt = QuotedHeaderAt + 40;

inline QByteArray Request(std::uint16_t identifier = Ours, std::uint16_t sequence = AwaitedSequence,
                          std::uint32_t stamp = Stamp) {
  TIdIcmpEchoRequest request = TIdIcmpEchoRequest::Build(identifier, sequence, stamp, "data");
  IdToIcmpv6Echo(request);
  return QByteArray(reinterpret_cast<const char *>(request.Bytes().data()), IdIcmpRequestSize);
}

inline QByteArray Reply(const QByteArray &request) { return IdIcmpv6Builders::EchoReply(Target, Client, 61, request); }

inline QByteArray Error(std::uint8_t type, const QByteArray &request, int quoted = -1) {
  return IdIcmpv6Builders::ErrorQuoting(Router, Client, 64, type, 0, Target, request, quoted);
}

inline QByteArray Other(std::uint8_t type) {
  QByteArray message(24, '\0');
  message[0] = static_cast<char>(type);
  return IdIcmpv6Builders::Datagram(QStringLiteral("fe80::1"), QStringLiteral("ff02::1"), 255, message);
}

inline TFixture Answer(const char *name, const QByteArray &bytes, int length, TReplyKind kind, std::uint8_t ttl,
                       const char *address) {
  const auto type = bytes.size() > 40 ? static_cast<std::uint8_t>(bytes[40]) : std::uint8_t{0};
  return {name, bytes, length, Awaited, TDatagramVerdict::dvAnswer, kind, type, ttl, address};
}

inline TFixture PassOver(const char *name, const QByteArray &bytes, int length, TDatagramVerdict verdict) {
  return {name, bytes, length, Awaited, verdict, rkError, 0, 0, ""};
}

inline std::vector<TFixture> All() {
  using namespace IdIcmpv6Type;
  using enum TDatagramVerdict;
  const QByteArray ours = Request();
  const QByteArray reply = Reply(ours);
  const QByteArray exceeded = Error(TimeExceeded, ours);
  const QByteArray earlier = Request(Ours, AwaitedSequence, Stamp - 1000);
  const auto whole = [](const QByteArray &bytes) { return static_cast<int>(bytes.size()); };
  const auto answer = [&](const char *name, const QByteArray &bytes, TReplyKind kind) {
    const bool fromTarget = kind == rkEchoReply;
    return Answer(name, bytes, whole(bytes), kind, fromTarget ? 61 : 64,
                  fromTarget ? "2001:db8:4::2" : "2001:db8:1::1");
  };
  const auto passOver = [&](const char *name, const QByteArray &bytes, TDatagramVerdict verdict) {
    return PassOver(name, bytes, whole(bytes), verdict);
  };
  return {
      answer("our_reply", reply, rkEchoReply),
      answer("time_exceeded_quoting_ours", exceeded, rkTtlExceeded),
      answer("unreachable_quoting_ours", Error(Unreachable, ours), rkUnreachable),
      answer("quote_without_the_stamp", Error(Unreachable, ours, 8), rkUnreachable),
      Answer("nothing_came", QByteArray(), 0, rkTimedOut, 0, "0.0.0.0"),
      passOver("reply_with_a_foreign_identifier", Reply(Request(0x4321)), dvNotOurs),
      passOver("reply_to_another_sequence", Reply(Request(Ours, AwaitedSequence + 1)), dvNotOurs),
      passOver("late_reply_to_an_earlier_echo", Reply(earlier), dvNotOurs),
      PassOver("reply_cut_before_its_stamp", reply, 40 + 10, dvNotOurs),
      passOver("our_own_echo_request", With(reply, 40, EchoRequest), dvOtherType),
      passOver("error_quoting_a_foreign_identifier", Error(TimeExceeded, Request(0x4321)), dvNotOurs),
      passOver("error_quoting_another_sequence", Error(TimeExceeded, Request(Ours, 8)), dvNotOurs),
      passOver("error_quoting_another_stamp", Error(TimeExceeded, Request(Ours, AwaitedSequence, 1)), dvNotOurs),
      passOver("error_quoting_a_reply", Error(TimeExceeded, reply.mid(40)), dvNotOurs),
      passOver("error_quoting_4_bytes", Error(Unreachable, ours, 4), dvNotOurs),
      // How much of our request an error must quote: its whole ICMPv6
      // header, and the stamp only where the quote holds all of it.
      passOver("error_quoting_7_bytes", Error(Unreachable, ours, 7), dvNotOurs),
      PassOver("error_cut_one_byte_into_the_quoted_echo", exceeded, QuotedEchoAt + 7, dvNotOurs),
      Answer("error_cut_after_the_quoted_echo_header", exceeded, QuotedEchoAt + 8, rkTtlExceeded, 64, "2001:db8:1::1"),
      answer("error_quoting_11_bytes_of_an_earlier_stamp", Error(Unreachable, earlier, 11), rkUnreachable),
      passOver("error_quoting_all_of_an_earlier_stamp", Error(Unreachable, earlier, 12), dvNotOurs),
      PassOver("error_cut_inside_its_quoted_header", exceeded, QuotedHeaderAt + 20, dvMalformed),
      PassOver("error_cut_one_byte_short_of_its_quoted_header", exceeded, QuotedEchoAt - 1, dvMalformed),
      PassOver("error_quoting_only_an_ipv6_header", exceeded, QuotedEchoAt, dvNotOurs),
      // The packet quoted must be ICMPv6 right behind an IPv6 header.
      passOver("error_quoting_ip_version_4", With(exceeded, QuotedHeaderAt, 0x45), dvMalformed),
      passOver("error_quoting_ip_version_7", With(exceeded, QuotedHeaderAt, 0x70), dvMalformed),
      passOver("error_quoting_udp", With(exceeded, QuotedHeaderAt + 6, 17), dvMalformed),
      passOver("error_quoting_a_hop_by_hop_header", With(exceeded, QuotedHeaderAt + 6, 0), dvMalformed),
      passOver("packet_too_big_quoting_ours", Error(PacketTooBig, ours), dvOtherType),
      passOver("parameter_problem_quoting_ours", Error(ParameterProblem, ours), dvOtherType),
      passOver("neighbour_solicitation", Other(135), dvOtherType),
      passOver("router_advertisement", Other(134), dvOtherType),
      passOver("listener_report", Other(143), dvOtherType),
      PassOver("too_short_for_an_icmpv6_header", reply, 44, dvMalformed),
      PassOver("one_byte", reply, 1, dvMalformed),
      passOver("ipv4_echo_reply", IdIcmpBuilders::EchoReply(0xC0000201, 0x0A000001, 64, ours), dvMalformed),
      passOver("another_next_header", With(reply, 6, 17), dvMalformed),
      passOver("ip_version_4_in_an_ipv6_header", With(reply, 0, 0x45), dvMalformed),
  };
}

} // namespace Icmpv6

} // namespace DatagramFixtures
