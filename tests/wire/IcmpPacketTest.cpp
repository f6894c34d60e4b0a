/*
 * Tests the building of ICMP echo requests, the IPv4 classification of received datagrams, and the
 * simulator's packet builders. Requests are built from a fixed identifier, sequence and stamp,
 * then compared byte for byte with a hex layout and verified by a one's-complement sum that is
 * independent of the code under test. Classification tests copy a datagram into a zeroed area the
 * size of the receive buffer and pass it, with the awaited identifier, sequence and stamp, to
 * IdJudgeDatagram. They then check the verdict and every status field. Builder tests check the
 * lengths, header fields and checksums of the IP headers, echo replies, quoting errors and crafted
 * answers that the builders produce.
 */
#include "DatagramFixtures.h"

#include "sim/IdIcmpBuilders.h"
#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpEchoRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The RFC 1071 way of checking a message: the one's-complement sum of all
// its network-order words, checksum included, is 0xFFFF.
std::uint16_t NetworkOrderSum(const std::uint8_t *bytes, int n) {
  // The sum is kept in 32 bits so that carries out of the low 16 bits are kept, then folded back
  // in below.
  std::uint32_t sum = 0;
  // The bound i + 1 < n takes whole pairs only, so a lone last byte is never read as half of a
  // pair.
  for (int i = 0; i + 1 < n; i += 2)
    sum += static_cast<std::uint32_t>((bytes[i] << 8) | bytes[i + 1]);
  // An odd last byte is the high half of a word padded with zero. For example, bytes 01 02 03 give
  // 0x0102 + 0x0300 = 0x0402.
  if (n % 2 != 0)
    sum += static_cast<std::uint32_t>(bytes[n - 1] << 8);
  // One fold can carry again, so it repeats. For example, 0x1FFFF folds to 0x10000 and then to
  // 0x0001.
  while (sum >> 16)
    sum = (sum >> 16) + (sum & 0xFFFF);
  return static_cast<std::uint16_t>(sum);
}

std::uint16_t NetworkOrderSum(const QByteArray &bytes) {
  return NetworkOrderSum(reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<int>(bytes.size()));
}

// The classification as the echo client takes it: true when the wait is over.
bool EndsWait(const std::uint8_t (&area)[IdIcmpReceiveBufferSize], int n, const TAwaitedEcho &awaited,
              TReplyStatus &status) {
  // Only dvAnswer ends the wait; every other verdict means the client keeps waiting.
  return IdJudgeDatagram(TIdFamily::Ipv4, area, n, awaited, status) == TDatagramVerdict::dvAnswer;
}

QByteArray Bytes(const TIdIcmpEchoRequest &request) {
  // Exactly IdIcmpRequestSize bytes are taken from the request's storage.
  return QByteArray(reinterpret_cast<const char *>(request.Bytes().data()), IdIcmpRequestSize);
}

// Data is the text handed to Build, and Payload is what must follow the 20-byte header.
struct TPayloadCase {
  const char *Name;
  QByteArray Data;
  QByteArray Payload;
};

class EchoRequestPayload : public testing::TestWithParam<TPayloadCase> {};

TEST_P(EchoRequestPayload, BuildsTheWholeRequest) {
  const auto &c = GetParam();
  // The identifier, sequence and stamp appear little-endian in the expected hex, so 0xBEEF is
  // written as ef be.
  const auto request = TIdIcmpEchoRequest::Build(0xBEEF, 0x1234, 0xA1B2C3D4, c.Data.toStdString());
  const QByteArray expected = DatagramFixtures::Hex("08 00 0000 efbe 3412 d4c3b2a1 0000000000000000") + c.Payload;
  QByteArray actual = Bytes(request);
  // The expected layout has 0000 in the checksum field, so those two bytes are cleared before
  // comparing.
  actual[2] = actual[3] = 0; // the checksum is checked below
  EXPECT_EQ(actual.toHex(' '), expected.toHex(' '));
  EXPECT_EQ(NetworkOrderSum(Bytes(request)), 0xFFFF) << "checksum does not verify";
  EXPECT_EQ(request.Header().Checksum(), request.ComputeChecksum());
}

// The payload is filled up to 32 bytes with 'E' and cut at 32. For example, "abcde" becomes abcde
// followed by 27 'E', and the 40-byte text keeps only its first 32 bytes.
INSTANTIATE_TEST_SUITE_P(Payloads, EchoRequestPayload,
                         testing::Values(TPayloadCase{"exact_32", "12345678901234567890123456789012",
                                                      "12345678901234567890123456789012"},
                                         TPayloadCase{"short_5", "abcde", "abcde" + QByteArray(27, 'E')},
                                         TPayloadCase{"empty", "", QByteArray(32, 'E')},
                                         TPayloadCase{"long_40", "1234567890123456789012345678901234567890",
                                                      "12345678901234567890123456789012"}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(EchoRequest, ChecksumVerifiesForManyContents) {
  // Sums that carry more than once, odd and even bytes everywhere.
  for (std::uint32_t stamp : {0u, 0xFFFFFFFFu, 0x00FF00FFu, 0x12345678u})
    for (std::uint16_t sequence : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{0xFFFF}}) {
      // An all-0xFF identifier and payload push the sum high enough that folding carries more than
      // once.
      const auto request = TIdIcmpEchoRequest::Build(0xFFFF, sequence, stamp, std::string(32, '\xFF'));
      EXPECT_EQ(NetworkOrderSum(Bytes(request)), 0xFFFF) << stamp << " " << sequence;
    }
}

class Classification : public testing::TestWithParam<DatagramFixtures::TFixture> {};

TEST_P(Classification, OfFixture) {
  const auto &f = GetParam();
  // The area is zeroed so that bytes past the fixture are zero. The copy is capped at the buffer
  // size, while f.Length is passed on unchanged.
  std::uint8_t area[IdIcmpReceiveBufferSize] = {};
  std::memcpy(area, f.Bytes.constData(), std::min<std::size_t>(f.Bytes.size(), sizeof area));
  TReplyStatus status;
  // This sentinel shows whether classification wrote an address.
  status.ReplyAddress = QStringLiteral("untouched");
  ASSERT_EQ(IdJudgeDatagram(TIdFamily::Ipv4, area, f.Length, f.Awaited, status), f.Verdict);
  if (f.Verdict != TDatagramVerdict::dvAnswer) {
    // Nothing of a datagram passed over is reported.
    EXPECT_EQ(status.ReplyKind, rkError);
    EXPECT_EQ(status.ReplyBytes, 0);
    EXPECT_EQ(status.ReplyAddress, QStringLiteral("untouched"));
    return;
  }
  EXPECT_EQ(status.ReplyKind, f.Kind);
  EXPECT_EQ(status.IcmpType, f.IcmpType);
  // ReplyBytes counts the whole datagram, IP header included.
  EXPECT_EQ(status.ReplyBytes, f.Length);
  EXPECT_EQ(status.ReplyTtl, f.Ttl);
  EXPECT_EQ(status.ReplyAddress, QString::fromLatin1(f.Address));
  // The reported sequence is the awaited one.
  EXPECT_EQ(status.ReplySequence, f.Awaited.Sequence);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Classification, testing::ValuesIn(DatagramFixtures::All()),
                         [](const auto &info) { return std::string(info.param.Name); });

// Each field an answer must carry back, changed alone, makes it another's.
TEST(Classification, EveryAwaitedFieldCounts) {
  std::uint8_t area[IdIcmpReceiveBufferSize] = {};
  const QByteArray echo = DatagramFixtures::EchoReply100();
  std::memcpy(area, echo.constData(), static_cast<std::size_t>(echo.size()));
  const TAwaitedEcho awaited = DatagramFixtures::Awaited;
  const struct {
    const char *Name;
    TAwaitedEcho Awaited;
  } others[] = {
      {"identifier", {static_cast<std::uint16_t>(awaited.Identifier ^ 1), awaited.Sequence, awaited.Stamp}},
      {"sequence", {awaited.Identifier, static_cast<std::uint16_t>(awaited.Sequence ^ 0x100), awaited.Stamp}},
      {"stamp", {awaited.Identifier, awaited.Sequence, awaited.Stamp ^ 0x80000000u}},
  };
  TReplyStatus status;
  // The unchanged awaited values must match first, so each dvNotOurs below comes only from the one
  // field that was altered.
  ASSERT_TRUE(EndsWait(area, 72, awaited, status));
  for (const auto &other : others) {
    SCOPED_TRACE(other.Name);
    // The same status is reused; only the verdict is checked for the altered fields.
    EXPECT_EQ(IdJudgeDatagram(TIdFamily::Ipv4, area, 72, other.Awaited, status), TDatagramVerdict::dvNotOurs);
  }
}

TEST(Classification, AwaitedFieldsAreThoseOfTheRequest) {
  const auto request = TIdIcmpEchoRequest::Build(0xBEEF, 0x1234, 0xA1B2C3D4, "data");
  // Of reads back the identifier, sequence and stamp that were given to Build.
  const TAwaitedEcho awaited = TAwaitedEcho::Of(request);
  EXPECT_EQ(awaited.Identifier, 0xBEEF);
  EXPECT_EQ(awaited.Sequence, 0x1234);
  EXPECT_EQ(awaited.Stamp, 0xA1B2C3D4u);
}

TEST(Classification, NothingReceivedGivesTheTimeOutValues) {
  const std::uint8_t area[IdIcmpReceiveBufferSize] = {};
  TReplyStatus status;
  status.RoundTripMs = 77;
  ASSERT_TRUE(EndsWait(area, 0, {1, 4321, 2}, status));
  EXPECT_EQ(status.ReplyKind, rkTimedOut);
  EXPECT_EQ(status.ReplyBytes, 0);
  EXPECT_EQ(status.ReplyAddress, QStringLiteral("0.0.0.0"));
  EXPECT_EQ(status.IcmpType, 0);
  EXPECT_EQ(status.ReplySequence, 4321);
  EXPECT_EQ(status.ReplyTtl, 0);
  EXPECT_EQ(status.RoundTripMs, 77u);
}

TEST(Classification, DatagramFillingTheWholeAreaIsClassified) {
  std::uint8_t area[IdIcmpReceiveBufferSize] = {};
  const QByteArray echo = DatagramFixtures::EchoReply100();
  std::memcpy(area, echo.constData(), static_cast<std::size_t>(echo.size()));
  TReplyStatus status;
  // The length is the whole buffer, and the bytes beyond the fixture are zero; ReplyBytes reports
  // that full length.
  ASSERT_TRUE(EndsWait(area, IdIcmpReceiveBufferSize, DatagramFixtures::Awaited, status));
  EXPECT_EQ(status.ReplyBytes, IdIcmpReceiveBufferSize);
}

TEST(Wire, IpHeaderLengthsAndChecksum) {
  for (int options : {0, 4, 40}) {
    const QByteArray header = IdIcmpBuilders::IpHeader(0x0A000001, 0xC0000207, 33, 52, options);
    ASSERT_EQ(header.size(), 20 + options);
    // The version 4 sits in the high nibble and the header length, counted in 32-bit words, in the
    // low nibble. With 40 option bytes this is 60 / 4 = 15, giving 0x4F.
    EXPECT_EQ(static_cast<std::uint8_t>(header[0]), 0x40 | ((20 + options) / 4));
    // The total length is the header plus the 52-byte payload. For example, 4 option bytes give 20
    // + 4 + 52 = 76.
    EXPECT_EQ(((static_cast<std::uint8_t>(header[2]) << 8) | static_cast<std::uint8_t>(header[3])), 20 + options + 52);
    // Byte 8 holds the TTL and byte 9 the protocol, which is 1 for ICMP.
    EXPECT_EQ(static_cast<std::uint8_t>(header[8]), 33);
    EXPECT_EQ(static_cast<std::uint8_t>(header[9]), 1);
    // The source address comes first, then the destination, in bytes 12 to 19.
    EXPECT_EQ(header.mid(12, 8).toHex(), QByteArray("0a000001c0000207"));
    EXPECT_EQ(NetworkOrderSum(header), 0xFFFF);
  }
}

TEST(Wire, EchoReplyCopiesTheRequest) {
  const QByteArray request = DatagramFixtures::RequestBytes(100);
  const QByteArray reply = IdIcmpBuilders::EchoReply(0xC0000207, 0x0A000001, 60, request);
  // The reply is 72 bytes: a 20-byte IP header followed by the 52-byte request echoed back.
  ASSERT_EQ(reply.size(), 72);
  EXPECT_EQ(reply[20], 0);
  // Past the type, code and checksum, the request's bytes are copied unchanged.
  EXPECT_EQ(reply.mid(24), request.mid(4)) << "identifier, sequence, stamp and payload";
  EXPECT_EQ(NetworkOrderSum(reply.mid(20)), 0xFFFF);
}

TEST(Wire, ErrorQuotesHeaderAndRequest) {
  const QByteArray request = DatagramFixtures::RequestBytes(100);
  const QByteArray error = IdIcmpBuilders::ErrorQuoting(0x0A0000FE, 0x0A000001, 250, 11, 0, 0xC0000207, request);
  // The error holds the outer header (20), the ICMP header (8), the quoted IP header (20) and only
  // the first 8 bytes of the request.
  ASSERT_EQ(error.size(), 20 + 8 + 20 + 8);
  EXPECT_EQ(error.mid(20, 2).toHex(), QByteArray("0b00"));
  // The quoted header at offset 28 carries the request's own direction, client to target, in its
  // address fields at +12.
  EXPECT_EQ(error.mid(28 + 12, 8).toHex(), QByteArray("0a000001c0000207"));
  EXPECT_EQ(error.mid(48), request.left(8));
  EXPECT_EQ(NetworkOrderSum(error.mid(20)), 0xFFFF);
  // The quoted header must carry a valid checksum of its own.
  EXPECT_EQ(NetworkOrderSum(error.mid(28, 20)), 0xFFFF) << "quoted header checksum";
}

// A crafted answer takes the request's identifier and stamp, never its
// sequence number, wherever the echo fields sit; other types stay as crafted.
TEST(Wire, AnswerToPutsTheRequestsFieldsIn) {
  using DatagramFixtures::RequestBytes;
  // The crafted datagrams carry sequence 7, stamp 1 and identifier 2, so every field that AnswerTo
  // replaces shows up as a difference.
  const QByteArray request = RequestBytes(100, 0xA1B2C3D4, 0xBEEF);
  const QByteArray crafted = RequestBytes(7, 1, 2);
  const std::uint32_t router = 0x0A0000FE, client = 0x0A000001, target = 0xC0000207;
  const struct {
    const char *Name;
    QByteArray Datagram;
    int EchoAt; // where the echo fields sit; -1: left alone
  } cases[] = {
      {"echo reply", IdIcmpBuilders::EchoReply(target, client, 60, crafted), 20},
      {"echo request", IdIcmpBuilders::EchoReply(target, client, 60, crafted, 8), 20},
      {"time exceeded", IdIcmpBuilders::ErrorQuoting(router, client, 60, 11, 0, target, crafted, 52), 48},
      {"unreachable", IdIcmpBuilders::ErrorQuoting(router, client, 60, 3, 1, target, crafted, 52), 48},
      {"ip options", IdIcmpBuilders::IpHeader(target, client, 60, 52, 8) + crafted, 28},
      {"redirect", IdIcmpBuilders::ErrorQuoting(router, client, 60, 5, 1, target, crafted, 52), -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const QByteArray answer = IdIcmpBuilders::AnswerTo(c.Datagram, request);
    ASSERT_EQ(answer.size(), c.Datagram.size());
    if (c.EchoAt < 0) {
      EXPECT_EQ(answer.toHex(), c.Datagram.toHex());
      continue;
    }
    QByteArray expected = c.Datagram;
    // The identifier lies at EchoAt + 4 (2 bytes) and the stamp at EchoAt + 8 (4 bytes); the
    // sequence at EchoAt + 6 is left out.
    expected.replace(c.EchoAt + 4, 2, request.mid(4, 2));
    expected.replace(c.EchoAt + 8, 4, request.mid(8, 4));
    // h is the outer header length in bytes. Comparing from h + 4 skips that header and the ICMP
    // checksum, which AnswerTo computes again.
    const int h = (static_cast<std::uint8_t>(answer[0]) & 0x0F) * 4;
    EXPECT_EQ(answer.mid(h + 4).toHex(), expected.mid(h + 4).toHex());
    EXPECT_EQ(answer.mid(c.EchoAt + 6, 2).toHex(), QByteArray("0700")) << "the sequence stays";
    EXPECT_EQ(NetworkOrderSum(answer.mid(h)), 0xFFFF) << "sealed again";
  }
  // Too short to reach the fields: as much as there is.
  const QByteArray cut = IdIcmpBuilders::EchoReply(target, client, 60, crafted).left(26);
  // Cut to 26 bytes, the datagram reaches only the 2-byte identifier at 24. That identifier is
  // replaced with 0xBEEF, written as ef be.
  EXPECT_EQ(IdIcmpBuilders::AnswerTo(cut, request).mid(24).toHex(), QByteArray("efbe"));
  // An empty datagram comes back empty.
  EXPECT_TRUE(IdIcmpBuilders::AnswerTo(QByteArray(), request).isEmpty());
}

TEST(Wire, AddressText) {
  EXPECT_EQ(IdParseDottedQuad("192.0.2.7").value(), 0xC0000207u);
  EXPECT_EQ(IdFormatDottedQuad(0xC0000207u), "192.0.2.7");
  EXPECT_FALSE(IdParseDottedQuad("not an address"));
  // An octet above 255 makes the whole text fail to parse.
  EXPECT_FALSE(IdParseDottedQuad("1.2.3.256"));
}

} // namespace
