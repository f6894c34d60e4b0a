// What an ICMP echo socket hands over (the ICMP message, control data, the
// error queue's entries) turned into datagrams, and those datagrams run
// through the echo client's own classification: every shape must come out as
// the raw socket's datagram for the same traffic would.

#include "icmp/IdReplyStatus.h"
#include "sim/IdIcmpBuilders.h"
#include "wire/IdIcmpClassify.h"
#include "wire/IdIcmpEchoRequest.h"
#include "wire/IdInternetChecksum.h"
#include "wire/IdPingDatagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

using namespace IdPingDatagram;

namespace {

constexpr std::uint16_t OurId = 0x4d2;     // what the client writes (little-endian)
constexpr std::uint16_t KernelId = 0xb7e1; // what the kernel put in instead
constexpr std::uint16_t Awaited = 100;
const QByteArray Payload = "12345678901234567890123456789012";

const std::uint32_t Client = IdParseDottedQuad("198.18.0.1").value();
const std::uint32_t Router = IdParseDottedQuad("198.18.0.2").value();
const std::uint32_t Destination = IdParseDottedQuad("198.18.2.2").value();

QByteArray Bytes(const TIdIcmpEchoRequest &request) {
  return QByteArray(reinterpret_cast<const char *>(request.Bytes().data()), IdIcmpRequestSize);
}

// The request as the echo client sends it.
constexpr std::uint32_t OurStamp = 0x01020304;
QByteArray OurRequest(std::uint16_t sequence, std::uint32_t stamp = OurStamp) {
  return Bytes(TIdIcmpEchoRequest::Build(OurId, sequence, stamp, Payload.toStdString()));
}

std::uint16_t Word(const QByteArray &bytes, int at) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes[at]) << 8) |
                                    static_cast<std::uint8_t>(bytes[at + 1]));
}

void SetWord(QByteArray &bytes, int at, std::uint16_t v) {
  bytes[at] = static_cast<char>(v >> 8);
  bytes[at + 1] = static_cast<char>(v & 0xFF);
}

std::uint16_t Checksum(const QByteArray &bytes) {
  return IdInternetChecksum(
      {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
}

// The request as it went out of an echo socket: the kernel's identifier and
// a checksum of its own making.
QByteArray OnTheWire(const QByteArray &request, std::uint16_t kernelId = KernelId) {
  QByteArray wire = request;
  SetWord(wire, 4, kernelId);
  SetWord(wire, 2, 0);
  SetWord(wire, 2, Checksum(wire));
  return wire;
}

// The destination's echo reply to what went out, as the echo socket reads it.
QByteArray KernelReply(const QByteArray &request, std::uint16_t kernelId = KernelId) {
  QByteArray reply = OnTheWire(request, kernelId);
  reply[0] = 0;
  SetWord(reply, 2, 0);
  SetWord(reply, 2, Checksum(reply));
  return reply;
}

TReplyInfo ReplyFromDestination() { return {Destination, Client, 62, 0}; }

TQueuedError ErrorFromRouter(std::uint8_t type, std::uint8_t code) {
  TQueuedError error;
  error.Offender = Router;
  error.Destination = Client;
  error.Ttl = 64;
  error.Tos = 0xc0;
  error.Type = type;
  error.Code = code;
  error.RequestDestination = Destination;
  return error;
}

// The classification's verdict on the first n bytes of a datagram, waiting
// for the answer to our request with the awaited sequence number.
struct TVerdict {
  TDatagramVerdict Verdict = TDatagramVerdict::dvMalformed;
  TReplyStatus Status;
};

TVerdict Classify(const QByteArray &datagram, std::optional<int> length = std::nullopt) {
  std::uint8_t area[IdIcmpReceiveBufferSize] = {};
  const int n = std::min(length.value_or(static_cast<int>(datagram.size())), static_cast<int>(datagram.size()));
  std::copy_n(datagram.constData(), std::min(n, IdIcmpReceiveBufferSize), area);
  TVerdict verdict;
  verdict.Verdict = IdJudgeDatagram(TIdFamily::Ipv4, area, n, {OurId, Awaited, OurStamp}, verdict.Status);
  return verdict;
}

} // namespace

// Every shape an echo socket can deliver, through the classification. The
// expected outcomes are those the same traffic gives on a raw socket.
TEST(PingDatagramClassification, EveryShapeAsOnARawSocket) {
  using enum TDatagramVerdict;
  const QByteArray ours = OurRequest(Awaited);
  const QByteArray earlier = OurRequest(Awaited - 1);
  // Sent on the same socket by an earlier echo of the run: the same
  // sequence number, another stamp.
  const QByteArray sameSequenceEarlier = OurRequest(Awaited, 0x01020304 - 5000);
  const QByteArray wire = OnTheWire(ours);

  const struct {
    const char *Name;
    QByteArray Datagram;
    std::optional<int> Length; // the receive area's cut, if any
    TDatagramVerdict Verdict;
    TReplyKind Kind;
    std::uint8_t Type;
    const char *Address;
    std::uint8_t Ttl;
    int Bytes;
  } cases[] = {
      {"echo reply",
       IdIcmpBuilders::PingReply(ReplyFromDestination(), KernelReply(ours), ours),
       {},
       dvAnswer,
       rkEchoReply,
       0,
       "198.18.2.2",
       62,
       72},
      {"echo reply of another sequence",
       IdIcmpBuilders::PingReply(ReplyFromDestination(), KernelReply(earlier), ours),
       {},
       dvNotOurs,
       rkError,
       0,
       "",
       0,
       0},
      {"late echo reply with an earlier echo's stamp",
       IdIcmpBuilders::PingReply(ReplyFromDestination(), KernelReply(sameSequenceEarlier), ours),
       {},
       dvNotOurs,
       rkError,
       0,
       "",
       0,
       0},
      {"time exceeded quoting the request",
       IdIcmpBuilders::PingError(ErrorFromRouter(11, 0), wire, ours),
       {},
       dvAnswer,
       rkTtlExceeded,
       11,
       "198.18.0.2",
       64,
       100},
      {"destination unreachable quoting the request",
       IdIcmpBuilders::PingError(ErrorFromRouter(3, 1), wire, ours),
       {},
       dvAnswer,
       rkUnreachable,
       3,
       "198.18.0.2",
       64,
       100},
      {"fragmentation needed",
       IdIcmpBuilders::PingError(ErrorFromRouter(3, 4), wire, ours),
       {},
       dvAnswer,
       rkUnreachable,
       3,
       "198.18.0.2",
       64,
       100},
      {"time exceeded quoting only 8 bytes",
       IdIcmpBuilders::PingError(ErrorFromRouter(11, 0), wire.left(8), ours),
       {},
       dvAnswer,
       rkTtlExceeded,
       11,
       "198.18.0.2",
       64,
       56},
      {"time exceeded quoting an earlier request",
       IdIcmpBuilders::PingError(ErrorFromRouter(11, 0), OnTheWire(earlier), ours),
       {},
       dvNotOurs,
       rkError,
       0,
       "",
       0,
       0},
      {"time exceeded quoting the same sequence number with an earlier stamp",
       IdIcmpBuilders::PingError(ErrorFromRouter(11, 0), OnTheWire(sameSequenceEarlier), ours),
       {},
       dvNotOurs,
       rkError,
       0,
       "",
       0,
       0},
      {"a quote too short for a sequence number",
       IdIcmpBuilders::PingError(ErrorFromRouter(11, 0), wire.left(4), ours),
       {},
       dvMalformed,
       rkError,
       0,
       "",
       0,
       0},
      {"redirect", IdIcmpBuilders::PingError(ErrorFromRouter(5, 1), wire, ours), {}, dvOtherType, rkError, 0, "", 0, 0},
      {"parameter problem",
       IdIcmpBuilders::PingError(ErrorFromRouter(12, 0), wire, ours),
       {},
       dvOtherType,
       rkError,
       0,
       "",
       0,
       0},
      {"source quench",
       IdIcmpBuilders::PingError(ErrorFromRouter(4, 0), wire, ours),
       {},
       dvOtherType,
       rkError,
       0,
       "",
       0,
       0},
      {"a message shorter than an ICMP header",
       IdIcmpBuilders::PingReply(ReplyFromDestination(), KernelReply(ours).left(4), ours),
       {},
       dvMalformed,
       rkError,
       0,
       "",
       0,
       0},
      {"an echo reply cut to 27 bytes", IdIcmpBuilders::PingReply(ReplyFromDestination(), KernelReply(ours), ours), 27,
       dvMalformed, rkError, 0, "", 0, 0},
      // Up to the stamp: nothing shows it answers this echo.
      {"an echo reply cut to 28 bytes", IdIcmpBuilders::PingReply(ReplyFromDestination(), KernelReply(ours), ours), 28,
       dvMalformed, rkError, 0, "", 0, 0},
      {"an echo reply cut to 32 bytes", IdIcmpBuilders::PingReply(ReplyFromDestination(), KernelReply(ours), ours), 32,
       dvAnswer, rkEchoReply, 0, "198.18.2.2", 62, 32},
  };

  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const TVerdict verdict = Classify(c.Datagram, c.Length);
    EXPECT_EQ(verdict.Verdict, c.Verdict);
    EXPECT_EQ(verdict.Status.ReplyKind, c.Kind);
    if (c.Verdict != dvAnswer)
      continue;
    EXPECT_EQ(verdict.Status.IcmpType, c.Type);
    EXPECT_EQ(verdict.Status.ReplyAddress.toStdString(), c.Address);
    EXPECT_EQ(verdict.Status.ReplyTtl, c.Ttl);
    EXPECT_EQ(verdict.Status.ReplySequence, Awaited);
    EXPECT_EQ(verdict.Status.ReplyBytes, c.Bytes);
  }
}

// The reply is the destination's answer to the request the client sent: its
// identifier, and a checksum that verifies, whatever the kernel's identifier.
TEST(PingDatagramReply, CarriesOurIdentifierBehindAWholeHeader) {
  const struct {
    std::uint16_t KernelId;
    std::uint16_t Sequence;
    std::uint32_t Stamp;
  } cases[] = {{KernelId, Awaited, 0x01020304},
               {0, 1, 0},
               {0xffff, 0xffff, 0xffffffff},
               {OurId, 7, 0x00ff00ff},
               {0x0100, 0xfb2d, 0x8000ffff}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.KernelId);
    const QByteArray ours = OurRequest(c.Sequence, c.Stamp);
    const QByteArray datagram =
        IdIcmpBuilders::PingReply({Destination, Client, 57, 0x10}, KernelReply(ours, c.KernelId), ours);

    ASSERT_EQ(datagram.size(), 72);
    QByteArray header = datagram.left(20);
    EXPECT_EQ(Checksum(header), 0) << "the header checksum verifies";
    SetWord(header, 10, 0);
    EXPECT_EQ(header.toHex().toStdString(), "45100048"
                                            "00000000"
                                            "3901"
                                            "0000"
                                            "c6120202"
                                            "c6120001");

    QByteArray expected = ours; // what a raw socket gets: the reply to our very request
    expected[0] = 0;
    SetWord(expected, 2, 0);
    SetWord(expected, 2, Checksum(expected));
    EXPECT_EQ(datagram.mid(20).toHex(), expected.toHex());
  }
}

TEST(PingDatagramReply, LengthsFollowTheMessage) {
  const QByteArray ours = OurRequest(Awaited);
  const QByteArray large = KernelReply(ours + QByteArray(1448, 'x'));
  const QByteArray datagram = IdIcmpBuilders::PingReply(ReplyFromDestination(), large, ours);
  EXPECT_EQ(datagram.size(), 1520);
  EXPECT_EQ(Word(datagram, 2), 1520);
  EXPECT_EQ(Checksum(datagram.mid(20)), 0);
  // The longest message still gives a header length the field can hold.
  const QByteArray longest = IdIcmpBuilders::PingReply(ReplyFromDestination(), QByteArray(65535, '\0'), ours);
  EXPECT_EQ(Word(longest, 2), 65535);
}

TEST(PingDatagramReply, WithoutARequestSentTheIdentifierStays) {
  const QByteArray reply = KernelReply(OurRequest(Awaited));
  const QByteArray datagram = IdIcmpBuilders::PingReply(ReplyFromDestination(), reply, {});
  EXPECT_EQ(datagram.mid(20).toHex(), reply.toHex());
}

// An error from the queue: the router's header and message, then a
// synthesised header of the request and the request as the client sent it.
TEST(PingDatagramError, QuotesTheRequestAsSent) {
  const QByteArray ours = OurRequest(Awaited);
  const QByteArray datagram = IdIcmpBuilders::PingError(ErrorFromRouter(11, 0), OnTheWire(ours), ours);

  ASSERT_EQ(datagram.size(), 100);
  QByteArray outer = datagram.left(20);
  QByteArray icmp = datagram.mid(20, 8);
  QByteArray inner = datagram.mid(28, 20);
  EXPECT_EQ(Checksum(outer), 0);
  EXPECT_EQ(Checksum(datagram.mid(20)), 0);
  EXPECT_EQ(Checksum(inner), 0);
  SetWord(outer, 10, 0);
  SetWord(icmp, 2, 0);
  SetWord(inner, 10, 0);
  EXPECT_EQ(outer.toHex().toStdString(), "45c00064"
                                         "00000000"
                                         "4001"
                                         "0000"
                                         "c6120002"
                                         "c6120001");
  EXPECT_EQ(icmp.toHex().toStdString(), "0b000000"
                                        "00000000");
  EXPECT_EQ(inner.toHex().toStdString(), "45000048"
                                         "00000000"
                                         "0101"
                                         "0000"
                                         "c6120001"
                                         "c6120202");
  EXPECT_EQ(datagram.mid(48).toHex(), ours.toHex());
}

TEST(PingDatagramError, TypeSpecificWordFromTheQueuedInfo) {
  const QByteArray ours = OurRequest(Awaited);
  const struct {
    std::uint8_t Type, Code;
    std::uint32_t Info;
    const char *Word; // bytes 4-7 of the ICMP message
  } cases[] = {
      {3, 4, 1400, "00000578"},       // next-hop MTU
      {3, 1, 1400, "00000000"},       // other unreachable codes leave it unused
      {12, 0, 20, "14000000"},        // the pointer
      {5, 1, 0xc6120063, "c6120063"}, // the gateway
      {11, 0, 7, "00000000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.Type));
    TQueuedError error = ErrorFromRouter(c.Type, c.Code);
    error.Info = c.Info;
    const QByteArray datagram = IdIcmpBuilders::PingError(error, OnTheWire(ours), ours);
    EXPECT_EQ(datagram.mid(24, 4).toHex().toStdString(), c.Word);
    EXPECT_EQ(Checksum(datagram.mid(20)), 0);
  }
}

// A quote too short to hold a sequence number (never so from the kernel)
// stays as short as it came, behind the synthesised header, as a raw socket
// would have shown the router's message.
TEST(PingDatagramError, AShortQuoteStaysShort) {
  const QByteArray ours = OurRequest(Awaited);
  for (int length : {0, 4, 5, 6, 7}) {
    SCOPED_TRACE(length);
    const QByteArray quote = OnTheWire(ours).left(length);
    const QByteArray datagram = IdIcmpBuilders::PingError(ErrorFromRouter(11, 0), quote, ours);
    ASSERT_EQ(datagram.size(), 48 + length);
    QByteArray expected = quote;
    if (length >= 6)
      expected.replace(4, 2, ours.mid(4, 2)); // our identifier, checksum mended
    EXPECT_EQ(datagram.mid(48 + 4).toHex(), expected.mid(4).toHex());
    EXPECT_EQ(Checksum(datagram.mid(20)), 0);
  }
}

TEST(PingDatagramError, AnEarlierRequestIsQuotedAsTheRouterSawIt) {
  // Sent on the same socket before the last request: its own sequence number
  // and stamp stay, only the identifier comes back.
  const QByteArray earlier = OurRequest(Awaited - 1, 0x0a0b0c0d);
  const QByteArray datagram =
      IdIcmpBuilders::PingError(ErrorFromRouter(11, 0), OnTheWire(earlier), OurRequest(Awaited));
  EXPECT_EQ(datagram.mid(48).toHex(), earlier.toHex());
}
