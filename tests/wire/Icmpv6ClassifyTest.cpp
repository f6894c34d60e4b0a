#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdIcmpWire.h"
#include "wire/IdIcmpv6Classify.h"
#include "wire/IdIcmpv6Wire.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::uint16_t Ours = 0x1234;
constexpr std::uint16_t Awaited = 7;
constexpr std::uint32_t Stamp = 0xA1B2C3D4;
const QString Client = QStringLiteral("2001:db8::1");
const QString Target = QStringLiteral("2001:db8:4::2");
const QString Router = QStringLiteral("2001:db8:1::1");

QByteArray Request(std::uint16_t identifier = Ours, std::uint16_t sequence = Awaited, std::uint32_t stamp = Stamp) {
  TIdIcmpEchoRequest request = TIdIcmpEchoRequest::Build(identifier, sequence, stamp, "data");
  IdIcmpv6Wire::ToIcmpv6Echo(request);
  return QByteArray(reinterpret_cast<const char *>(request.Bytes().data()), IdIcmpRequestSize);
}

QByteArray Reply(const QByteArray &request) { return IdIcmpv6Wire::EchoReply(Target, Client, 61, request); }

QByteArray Error(std::uint8_t type, const QByteArray &request, int quoted = -1) {
  return IdIcmpv6Wire::ErrorQuoting(Router, Client, 64, type, 0, Target, request, quoted);
}

QByteArray Other(std::uint8_t type) {
  QByteArray message(24, '\0');
  message[0] = static_cast<char>(type);
  return IdIcmpv6Wire::Datagram(QStringLiteral("fe80::1"), QStringLiteral("ff02::1"), 255, message);
}

struct TCase {
  const char *Name;
  QByteArray Datagram;
  int Length; // -1: the datagram's whole length
  TDatagramVerdict Verdict;
  TReplyKind Kind = rkError;
  const char *From = nullptr;
};

std::vector<TCase> Cases() {
  const QByteArray ours = Request();
  QByteArray otherHeader = Reply(ours);
  otherHeader[6] = 17; // not ICMPv6 right after the IPv6 header
  return {
      {"our reply", Reply(ours), -1, TDatagramVerdict::dvAnswer, rkEchoReply, "2001:db8:4::2"},
      {"time exceeded quoting ours", Error(IdIcmpv6Type::TimeExceeded, ours), -1, TDatagramVerdict::dvAnswer,
       rkTtlExceeded, "2001:db8:1::1"},
      {"unreachable quoting ours", Error(IdIcmpv6Type::Unreachable, ours), -1, TDatagramVerdict::dvAnswer,
       rkUnreachable, "2001:db8:1::1"},
      {"quote without the stamp", Error(IdIcmpv6Type::Unreachable, ours, 8), -1, TDatagramVerdict::dvAnswer,
       rkUnreachable, "2001:db8:1::1"},
      {"nothing came", QByteArray(), 0, TDatagramVerdict::dvAnswer, rkTimedOut, "0.0.0.0"},
      {"reply with a foreign identifier", Reply(Request(0x4321)), -1, TDatagramVerdict::dvNotOurs},
      {"reply to another sequence", Reply(Request(Ours, Awaited + 1)), -1, TDatagramVerdict::dvNotOurs},
      {"late reply to an earlier echo", Reply(Request(Ours, Awaited, Stamp - 1000)), -1, TDatagramVerdict::dvNotOurs},
      {"reply cut before its stamp", Reply(ours), 40 + 10, TDatagramVerdict::dvNotOurs},
      {"our own echo request", Reply(ours).replace(40, 1, "\x80"), -1, TDatagramVerdict::dvOtherType},
      {"error quoting a foreign identifier", Error(IdIcmpv6Type::TimeExceeded, Request(0x4321)), -1,
       TDatagramVerdict::dvNotOurs},
      {"error quoting another sequence", Error(IdIcmpv6Type::TimeExceeded, Request(Ours, 8)), -1,
       TDatagramVerdict::dvNotOurs},
      {"error quoting another stamp", Error(IdIcmpv6Type::TimeExceeded, Request(Ours, Awaited, 1)), -1,
       TDatagramVerdict::dvNotOurs},
      {"error quoting a reply", Error(IdIcmpv6Type::TimeExceeded, Reply(ours).mid(40)), -1,
       TDatagramVerdict::dvNotOurs},
      {"error quoting 4 bytes", Error(IdIcmpv6Type::Unreachable, ours, 4), -1, TDatagramVerdict::dvNotOurs},
      {"error cut inside its quoted header", Error(IdIcmpv6Type::Unreachable, ours), 40 + 8 + 20,
       TDatagramVerdict::dvMalformed},
      {"packet too big quoting ours", Error(IdIcmpv6Type::PacketTooBig, ours), -1, TDatagramVerdict::dvOtherType},
      {"parameter problem quoting ours", Error(IdIcmpv6Type::ParameterProblem, ours), -1,
       TDatagramVerdict::dvOtherType},
      {"neighbour solicitation", Other(135), -1, TDatagramVerdict::dvOtherType},
      {"router advertisement", Other(134), -1, TDatagramVerdict::dvOtherType},
      {"listener report", Other(143), -1, TDatagramVerdict::dvOtherType},
      {"too short for an ICMPv6 header", Reply(ours), 44, TDatagramVerdict::dvMalformed},
      {"one byte", Reply(ours), 1, TDatagramVerdict::dvMalformed},
      {"IPv4 echo reply", IdIcmpWire::EchoReply(0xC0000201, 0x0A000001, 64, ours), -1, TDatagramVerdict::dvMalformed},
      {"another next header", otherHeader, -1, TDatagramVerdict::dvMalformed},
  };
}

TEST(Icmpv6Classify, OnlyOurAnswersEndTheWait) {
  const TAwaitedEcho awaited{Ours, Awaited, Stamp};
  for (const auto &c : Cases()) {
    SCOPED_TRACE(c.Name);
    std::uint8_t area[IdIcmpReceiveBufferSize] = {};
    const int whole = static_cast<int>(std::min<qsizetype>(c.Datagram.size(), IdIcmpReceiveBufferSize));
    std::copy_n(c.Datagram.constData(), whole, area);
    const int n = c.Length < 0 ? whole : c.Length;
    std::fill(area + n, area + IdIcmpReceiveBufferSize, std::uint8_t{0});
    TReplyStatus status;
    ASSERT_EQ(IdClassifyIcmpv6Datagram(area, n, awaited, status), c.Verdict);
    if (c.Verdict != TDatagramVerdict::dvAnswer)
      continue;
    EXPECT_EQ(status.ReplyKind, c.Kind);
    EXPECT_EQ(status.ReplyAddress, QString::fromLatin1(c.From));
    EXPECT_EQ(status.ReplySequence, Awaited);
    if (c.Kind == rkTimedOut)
      continue;
    EXPECT_EQ(status.ReplyBytes, n);
    EXPECT_EQ(status.ReplyTtl, c.Kind == rkEchoReply ? 61 : 64);
    EXPECT_EQ(status.IcmpType, static_cast<std::uint8_t>(c.Datagram[40]));
  }
}

TEST(Icmpv6Classify, ReplyBytesCountTheIpv6Header) {
  const QByteArray datagram = Reply(Request());
  ASSERT_EQ(datagram.size(), 40 + IdIcmpRequestSize);
  std::uint8_t area[IdIcmpReceiveBufferSize] = {};
  std::copy_n(datagram.constData(), datagram.size(), area);
  TReplyStatus status;
  ASSERT_EQ(IdClassifyIcmpv6Datagram(area, static_cast<int>(datagram.size()), {Ours, Awaited, Stamp}, status),
            TDatagramVerdict::dvAnswer);
  EXPECT_EQ(status.ReplyBytes, 92);
}

TEST(Icmpv6Wire, EchoRequestIsType128WithTheSame52Bytes) {
  TIdIcmpEchoRequest v4 = TIdIcmpEchoRequest::Build(Ours, Awaited, Stamp, "data");
  TIdIcmpEchoRequest v6 = v4;
  IdIcmpv6Wire::ToIcmpv6Echo(v6);
  EXPECT_EQ(v6.Bytes()[0], 128);
  EXPECT_EQ(v6.Bytes()[2], 0);
  EXPECT_EQ(v6.Bytes()[3], 0);
  EXPECT_TRUE(std::equal(v4.Bytes().begin() + 4, v4.Bytes().end(), v6.Bytes().begin() + 4));
}

TEST(Icmpv6Wire, ChecksumCoversThePseudoHeader) {
  // RFC 4443: summed with the pseudo-header, a sealed message sums to 0xFFFF;
  // so the same message between other addresses carries another checksum.
  const QByteArray a = Reply(Request());
  const QByteArray b = IdIcmpv6Wire::EchoReply(Target, QStringLiteral("2001:db8::99"), 61, Request());
  EXPECT_NE(a.mid(42, 2), b.mid(42, 2));
  EXPECT_EQ(a.mid(44), b.mid(44));
}

} // namespace
