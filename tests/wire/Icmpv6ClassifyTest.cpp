/*
 * Runs IPv6 fixture datagrams through the same classification as IPv4 and checks the IPv6 echo
 * builders. Each fixture is copied into a receive area whose bytes past its length are zeroed. Its
 * verdict, and for answers the status fields, are compared with what the fixture expects. Further
 * tests pin down the byte count including the 40-byte IPv6 header, the conversion of a request to
 * type 128, and a checksum that depends on the addresses.
 */
#include "DatagramFixtures.h"

#include "icmp/IdReplyStatus.h"
#include "sim/IdIcmpBuilders.h"
#include "wire/IdIcmpEchoRequest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace DatagramFixtures::Icmpv6;
using DatagramFixtures::TFixture;

TEST(Icmpv6Classify, OnlyOurAnswersEndTheWait) {
  for (const TFixture &c : All()) {
    SCOPED_TRACE(c.Name);
    std::uint8_t area[IdIcmpReceiveBufferSize] = {};
    // The copy is capped at the buffer size, while the length the fixture states is what gets
    // judged.
    const int whole = static_cast<int>(std::min<qsizetype>(c.Bytes.size(), IdIcmpReceiveBufferSize));
    std::copy_n(c.Bytes.constData(), whole, area);
    const int n = c.Length;
    // Bytes past the stated length are zeroed, so only the first n bytes carry data.
    std::fill(area + n, area + IdIcmpReceiveBufferSize, std::uint8_t{0});
    TReplyStatus status;
    ASSERT_EQ(IdJudgeDatagram(TIdFamily::Ipv6, area, n, c.Awaited, status), c.Verdict);
    if (c.Verdict != TDatagramVerdict::dvAnswer)
      continue;
    EXPECT_EQ(status.ReplyKind, c.Kind);
    EXPECT_EQ(status.ReplyAddress, QString::fromLatin1(c.Address));
    EXPECT_EQ(status.ReplySequence, AwaitedSequence);
    // A timed-out answer has no bytes, TTL or type to check.
    if (c.Kind == rkTimedOut)
      continue;
    EXPECT_EQ(status.ReplyBytes, n);
    EXPECT_EQ(status.ReplyTtl, c.Ttl);
    EXPECT_EQ(status.IcmpType, c.IcmpType);
  }
}

TEST(Icmpv6Classify, ReplyBytesCountTheIpv6Header) {
  const QByteArray datagram = Reply(Request());
  ASSERT_EQ(datagram.size(), 40 + IdIcmpRequestSize);
  std::uint8_t area[IdIcmpReceiveBufferSize] = {};
  std::copy_n(datagram.constData(), datagram.size(), area);
  TReplyStatus status;
  ASSERT_EQ(IdJudgeDatagram(TIdFamily::Ipv6, area, static_cast<int>(datagram.size()), Awaited, status),
            TDatagramVerdict::dvAnswer);
  // 40 bytes of IPv6 header plus the 52-byte message give 92.
  EXPECT_EQ(status.ReplyBytes, 92);
}

TEST(Icmpv6Wire, EchoRequestIsType128WithTheSame52Bytes) {
  TIdIcmpEchoRequest v4 = TIdIcmpEchoRequest::Build(Ours, AwaitedSequence, Stamp, "data");
  TIdIcmpEchoRequest v6 = v4;
  // The conversion works in place: the type becomes 128 and the checksum is left zero.
  IdToIcmpv6Echo(v6);
  EXPECT_EQ(v6.Bytes()[0], 128);
  EXPECT_EQ(v6.Bytes()[2], 0);
  EXPECT_EQ(v6.Bytes()[3], 0);
  EXPECT_TRUE(std::equal(v4.Bytes().begin() + 4, v4.Bytes().end(), v6.Bytes().begin() + 4));
}

TEST(Icmpv6Wire, ChecksumCoversThePseudoHeader) {
  // RFC 4443: summed with the pseudo-header, a sealed message sums to 0xFFFF;
  // so the same message between other addresses carries another checksum.
  const QByteArray a = Reply(Request());
  const QByteArray b = IdIcmpv6Builders::EchoReply(Target, QStringLiteral("2001:db8::99"), 61, Request());
  // Offset 42 is the ICMPv6 checksum, right after the 40-byte IPv6 header; everything from 44
  // onward is the same.
  EXPECT_NE(a.mid(42, 2), b.mid(42, 2));
  EXPECT_EQ(a.mid(44), b.mid(44));
}

} // namespace
