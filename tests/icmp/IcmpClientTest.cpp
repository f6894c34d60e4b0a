/*
 * Drives TIdIcmpClient over a scripted TIdSimNetwork whose clock only moves as the client waits,
 * so every round trip below is an exact number of simulated milliseconds. The fixture records each
 * OnReply, and Echo sets the time-to-live before every send, which is the order the runs use. The
 * tests cover the answer, router errors, time-outs, the sequence counter, host resolution and
 * socket failures. Each echo opens and closes its own socket, and the tests check that through the
 * network's socket counts.
 */
#include "DatagramFixtures.h"

#include "icmp/IdIcmpClient.h"
#include "sim/IdSimNetwork.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace {

using TCall = TIdSimNetwork::TCall;

const QString RunData = QStringLiteral("12345678901234567890123456789012");
constexpr std::uint32_t Client = 0x0A000001; // 10.0.0.1
constexpr std::uint32_t Target = 0xC0000207; // 192.0.2.7

// Reads the sequence field from bytes 6 and 7 of a request, low byte first; SequenceCounter uses
// it to check what actually went out.
std::uint16_t SequenceOf(const QByteArray &request) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(request[6]) |
                                    (static_cast<std::uint8_t>(request[7]) << 8));
}

// An echo reply with this sequence number. Delivered with
// AnswerAfterNextSend it carries that request's identifier and stamp: the
// answer when the sequence number is the awaited one.
QByteArray EchoReplyWithSequence(std::uint16_t sequence) {
  return IdIcmpBuilders::EchoReply(Target, Client, 60, DatagramFixtures::RequestBytes(sequence));
}

// One echo client on a scripted network, with every OnReply recorded.
class IcmpClient : public testing::Test {
protected:
  IcmpClient() {
    client.Host(QStringLiteral("192.0.2.7"));
    // The identity checks make every echo prove that OnReply gets the client itself and a
    // reference to its LastReply record, not a copy.
    client.OnReply = [this](TIdComponent *sender, const TReplyStatus &status) {
      EXPECT_EQ(sender, &client);
      EXPECT_EQ(&status, &client.LastReply()) << "OnReply gets the client's own record";
      replies.push_back(status);
    };
  }

  // One echo as the runs make it.
  void Echo(std::uint16_t sequence = 100, int ttl = 100) {
    client.SetTimeToLive(ttl);
    client.SendEcho(RunData, sequence);
  }

  TIdSimNetwork net;
  TIdIcmpClient client;
  std::vector<TReplyStatus> replies;
};

TEST(IcmpClientDefaults, AsCreated) {
  // The network is created first so that its counts cover these clients; constructing either
  // client must open no socket.
  TIdSimNetwork net;
  TIdRawClient raw;
  EXPECT_EQ(raw.Protocol(), 255);
  EXPECT_EQ(raw.ReceiveTimeout(), 0);
  EXPECT_EQ(raw.Port(), 0);
  EXPECT_EQ(raw.TimeToLive(), 128);
  EXPECT_TRUE(raw.Host().isEmpty());
  TIdIcmpClient icmp;
  EXPECT_EQ(icmp.Protocol(), 1);
  EXPECT_EQ(icmp.ReceiveTimeout(), 5000);
  EXPECT_EQ(icmp.Port(), 0);
  EXPECT_EQ(icmp.TimeToLive(), 128);
  // 3489 is the counter a fresh client starts from; SendEcho with argument 0 uses it, as
  // SilenceTimesOut and SequenceCounter show.
  EXPECT_EQ(icmp.Sequence(), 3489);
  EXPECT_EQ(icmp.LastReply().ReplyBytes, 0);
  EXPECT_TRUE(icmp.LastReply().ReplyAddress.isEmpty());
  EXPECT_FALSE(icmp.Binding().HandleAllocated());
  EXPECT_EQ(net.SocketsOpened(), 0);
}

TEST_F(IcmpClient, EchoAnsweredByTheDestination) {
  net.AddRoute("192.0.2.7", {{"10.0.0.254", TIdSimNetwork::TimeExceeded, 1}}, {TIdSimNetwork::EchoReply, 12});
  Echo();
  ASSERT_EQ(replies.size(), 1u);
  const TReplyStatus &r = replies[0];
  EXPECT_EQ(r.ReplyKind, rkEchoReply);
  EXPECT_EQ(r.IcmpType, 0);
  // 72 bytes is the whole datagram, IP header included, for the 32-byte run payload.
  EXPECT_EQ(r.ReplyBytes, 72);
  EXPECT_EQ(r.ReplyAddress, QStringLiteral("192.0.2.7"));
  EXPECT_EQ(r.ReplySequence, 100);
  EXPECT_EQ(r.RoundTripMs, 12u);
  EXPECT_EQ(r.ReplyTtl, 63) << "64, less the one router on the way back";

  ASSERT_EQ(net.Sent().size(), 1u);
  const auto &sent = net.Sent()[0];
  EXPECT_EQ(sent.Address, QStringLiteral("192.0.2.7"));
  EXPECT_EQ(sent.Port, 0);
  EXPECT_EQ(sent.Ttl, 100);
  // The expected request is built from the low 16 bits of the process id, the sequence, the send
  // time as the stamp and the payload, then compared byte for byte.
  const auto expected = TIdIcmpEchoRequest::Build(static_cast<std::uint16_t>(::getpid() & 0xFFFF), 100,
                                                  static_cast<std::uint32_t>(sent.AtMs), RunData.toStdString());
  EXPECT_EQ(sent.Bytes.toHex(' '),
            QByteArray(reinterpret_cast<const char *>(expected.Bytes().data()), IdIcmpRequestSize).toHex(' '));

  EXPECT_EQ(net.OpenSockets(), 0) << "the echo closes its socket";
  // A nonzero argument is sent as given, and the counter then moves to the number after it: 100
  // sent, 101 kept.
  EXPECT_EQ(client.Sequence(), 101);
}

TEST_F(IcmpClient, TimeExceededFromTheRouterAtTheHop) {
  net.AddRoute("192.0.2.7",
               {{"10.0.0.254", TIdSimNetwork::TimeExceeded, 2}, {"10.9.9.9", TIdSimNetwork::TimeExceeded, 7}},
               {TIdSimNetwork::EchoReply, 12});
  // With time-to-live 2 the second router is the one that answers, after 7 ms; the destination's
  // reply at 12 ms never comes into play.
  Echo(100, 2);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].ReplyKind, rkTtlExceeded);
  EXPECT_EQ(replies[0].IcmpType, 11);
  EXPECT_EQ(replies[0].ReplyAddress, QStringLiteral("10.9.9.9"));
  EXPECT_EQ(replies[0].ReplyBytes, 56);
  EXPECT_EQ(replies[0].ReplyTtl, 63);
  EXPECT_EQ(replies[0].RoundTripMs, 7u);
}

TEST_F(IcmpClient, SilenceTimesOut) {
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::Silent, 1});
  Echo(0);
  ASSERT_EQ(replies.size(), 1u);
  const TReplyStatus &r = replies[0];
  EXPECT_EQ(r.ReplyKind, rkTimedOut);
  EXPECT_EQ(r.ReplyBytes, 0);
  EXPECT_EQ(r.ReplyAddress, QStringLiteral("0.0.0.0"));
  EXPECT_EQ(r.IcmpType, 0);
  EXPECT_EQ(r.ReplyTtl, 0);
  // Argument 0 sends the counter itself, so the time-out reports 3489, the number that went out.
  EXPECT_EQ(r.ReplySequence, 3489) << "the number just sent";
  EXPECT_EQ(r.RoundTripMs, 5000u);
  EXPECT_EQ(net.OpenSockets(), 0);
}

// Datagrams that are not the answer neither lengthen nor shorten the wait.
TEST_F(IcmpClient, OneDeadlineWhateverArrives) {
  struct TCase {
    int Foreign;            // foreign datagrams, one every 100 ms from 50 ms on
    std::uint32_t AnswerAt; // 0: no answer
    TReplyKind Kind;
    std::uint32_t RoundTrip;
  };
  // Foreign datagrams come at 50 + 100·i ms, so 49 of them end at 4850 ms and 60 run to 5950 ms,
  // past the deadline; either way the time-out still lands at 5000. An answer at exactly 5000 ms
  // is taken and one at 5001 is not, so the deadline itself still counts.
  const TCase cases[] = {
      {0, 0, rkTimedOut, 5000},      {1, 0, rkTimedOut, 5000},      {49, 0, rkTimedOut, 5000},
      {60, 0, rkTimedOut, 5000},     {10, 4000, rkEchoReply, 4000}, {10, 4999, rkEchoReply, 4999},
      {10, 5000, rkEchoReply, 5000}, {10, 5001, rkTimedOut, 5000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Foreign << " foreign, answer at " << c.AnswerAt);
    // Only the replies are reset; the network keeps its clock and its counts from one case to the
    // next.
    replies.clear();
    for (int i = 0; i < c.Foreign; ++i)
      net.DeliverAfterNextSend(static_cast<std::uint32_t>(50 + 100 * i), EchoReplyWithSequence(99));
    if (c.AnswerAt != 0)
      net.AnswerAfterNextSend(c.AnswerAt, EchoReplyWithSequence(100));
    Echo();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].ReplyKind, c.Kind);
    EXPECT_EQ(replies[0].RoundTripMs, c.RoundTrip);
  }
}

TEST_F(IcmpClient, TimeOutValues) {
  for (int timeout : {1, 250, 5000, 60000}) {
    replies.clear();
    client.ReceiveTimeout(timeout);
    Echo();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].ReplyKind, rkTimedOut);
    // With nothing to answer, the round trip is exactly the configured time-out, from 1 ms up to
    // 60000 ms.
    EXPECT_EQ(replies[0].RoundTripMs, static_cast<std::uint32_t>(timeout));
  }
}

TEST_F(IcmpClient, ReceiveTimeoutZeroLooksOnce) {
  client.ReceiveTimeout(0);
  // An answer already waiting is taken.
  net.AnswerAfterNextSend(0, EchoReplyWithSequence(100));
  Echo();
  // A foreign datagram waiting ends the look with a time-out ...
  net.AnswerAfterNextSend(0, EchoReplyWithSequence(99));
  net.AnswerAfterNextSend(0, EchoReplyWithSequence(100));
  Echo();
  // ... and so does an answer one millisecond late.
  net.AnswerAfterNextSend(1, EchoReplyWithSequence(100));
  Echo();
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0].ReplyKind, rkEchoReply);
  EXPECT_EQ(replies[1].ReplyKind, rkTimedOut);
  EXPECT_EQ(replies[2].ReplyKind, rkTimedOut);
  for (const auto &r : replies)
    EXPECT_EQ(r.RoundTripMs, 0u);
}

TEST_F(IcmpClient, NegativeTimeoutLooksOnceInsteadOfWaitingForever) {
  client.ReceiveTimeout(-1);
  const auto before = net.Now();
  Echo();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].ReplyKind, rkTimedOut);
  // The clock did not move, so a negative time-out did not block at all.
  EXPECT_EQ(net.Now(), before);
}

TEST_F(IcmpClient, SequenceCounter) {
  struct TStep {
    std::uint16_t Argument;
    std::uint16_t Sent;
    std::uint16_t After;
  };
  // After the counter wraps, 65535 is followed by 0; argument 0 then sends the counter's own
  // value, 0, and leaves it at 1.
  const std::vector<TStep> steps = {
      {0, 3489, 3490},   {0, 3490, 3491},                                   // the counter from creation
      {100, 100, 101},   {100, 100, 101}, {100, 100, 101}, {100, 100, 101}, // a ping run
      {65535, 65535, 0}, {0, 0, 1},                                         // the wrap
  };
  for (const auto &step : steps) {
    client.SetTimeToLive(100);
    client.SendEcho(RunData, step.Argument);
    EXPECT_EQ(SequenceOf(net.Sent().back().Bytes), step.Sent);
    EXPECT_EQ(replies.back().ReplySequence, step.Sent);
    EXPECT_EQ(client.Sequence(), step.After);
  }
  EXPECT_EQ(replies.size(), steps.size());
}

TEST_F(IcmpClient, TickWrapBetweenStartAndEnd) {
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
  // The clock starts 5 ms short of 2^32, so both waits cross a 32-bit tick wrap, and the round
  // trips must still come out as 12 and 5000.
  net.SetNow((std::uint64_t{1} << 32) - 5);
  Echo();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].RoundTripMs, 12u);
  net.SetNow((std::uint64_t{1} << 32) - 5);
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::Silent, 1});
  Echo();
  EXPECT_EQ(replies[1].RoundTripMs, 5000u);
}

TEST_F(IcmpClient, RoundTripIncludesResolvingTheHost) {
  net.AddHost("example.test", "192.0.2.7");
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
  net.ResolveDelay(30);
  client.Host("example.test");
  Echo();
  ASSERT_EQ(replies.size(), 1u);
  // 30 ms of resolving plus the 12 ms answer: the clock starts before the name is looked up.
  EXPECT_EQ(replies[0].RoundTripMs, 42u);
}

TEST_F(IcmpClient, HostChangedBetweenEchoes) {
  net.AddHost("one.test", "192.0.2.1");
  net.AddHost("two.test", "192.0.2.2");
  net.AddRoute("192.0.2.1", {}, {TIdSimNetwork::EchoReply, 1});
  net.AddRoute("192.0.2.2", {}, {TIdSimNetwork::EchoReply, 1});
  client.Host("one.test");
  Echo();
  client.Host("two.test");
  Echo();
  client.Host("localhost");
  Echo();
  ASSERT_EQ(net.Sent().size(), 3u);
  EXPECT_EQ(net.Sent()[0].Address, QStringLiteral("192.0.2.1"));
  EXPECT_EQ(net.Sent()[1].Address, QStringLiteral("192.0.2.2"));
  EXPECT_EQ(net.Sent()[2].Address, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(replies[1].ReplyAddress, QStringLiteral("192.0.2.2"));
}

// Ping sends sequence 100 four times: an answer to the previous echo that
// comes after its time-out carries that echo's stamp, not this one's, and is
// passed over.
TEST_F(IcmpClient, LateReplyWithTheSameSequenceIsPassedOver) {
  // Each answer comes 6000 ms after its request, so the first echo's answer lands 1000 ms into the
  // second echo's wait, with the same sequence 100 but the older stamp.
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 6000});
  Echo();
  Echo();
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].ReplyKind, rkTimedOut);
  EXPECT_EQ(replies[1].ReplyKind, rkTimedOut);
  EXPECT_EQ(replies[1].RoundTripMs, 5000u);
}

TEST_F(IcmpClient, TimeToLiveAppliedToEverySend) {
  client.SendEcho(RunData, 100);
  client.SetTimeToLive(7);
  client.SendEcho(RunData, 100);
  client.SendEcho(RunData, 100); // reopened after the close, with the last value
  ASSERT_EQ(net.Sent().size(), 3u);
  EXPECT_EQ(net.Sent()[0].Ttl, 128);
  EXPECT_EQ(net.Sent()[1].Ttl, 7);
  EXPECT_EQ(net.Sent()[2].Ttl, 7);
  // Three sends open three sockets: the time-to-live set before the second send is kept by the
  // client and applied again to the reopened socket.
  EXPECT_EQ(net.SocketsOpened(), 3);
  EXPECT_EQ(net.OpenSockets(), 0);
}

TEST_F(IcmpClient, DatagramLongerThanTheAreaIsClassifiedFromItsFirstBytes) {
  QByteArray jumbo = EchoReplyWithSequence(100) + QByteArray(1500, 'x');
  net.AnswerAfterNextSend(3, jumbo);
  Echo();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].ReplyKind, rkEchoReply);
  // Only the first IdIcmpReceiveBufferSize bytes are read, and that is enough to classify the
  // datagram as the echo reply.
  EXPECT_EQ(replies[0].ReplyBytes, IdIcmpReceiveBufferSize);
}

// A redirect quoting the very request, during the wait, is passed over: the
// answer after it is taken as if the redirect had not come.
TEST_F(IcmpClient, RedirectDuringTheWaitIsPassedOver) {
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
  net.OnSend = [this](const TIdSimNetwork::TSent &sent) {
    // Type 5 is a redirect from the router, quoting the request as sent; it arrives 3 ms in, well
    // before the 12 ms answer.
    net.DeliverAt(net.Now() + 3, IdIcmpBuilders::ErrorQuoting(0x0A0000FE, Client, 64, 5, 1, Target, sent.Bytes, 52));
  };
  Echo(0);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].ReplyKind, rkEchoReply);
  EXPECT_EQ(replies[0].ReplyAddress, QStringLiteral("192.0.2.7"));
  EXPECT_EQ(replies[0].RoundTripMs, 12u);
  // Echo(0) sent 3489 from the counter, and the counter moved on to 3490 even though a redirect
  // came first.
  EXPECT_EQ(client.Sequence(), 3490);
  EXPECT_EQ(net.OpenSockets(), 0);
}

// Failures end the echo with the exception: no OnReply, the last status and
// the counter kept, the socket left open for the next echo to use and close.
TEST_F(IcmpClient, SocketFailures) {
  struct TCase {
    const char *Name;
    TCall Call;
    int Error;
    int Skip;
    bool SocketLeftOpen;
  };
  const TCase cases[] = {
      {"open refused", TCall::Open, 10013, 0, false},
      {"time-to-live refused", TCall::SetTtl, 10050, 0, true},
      {"time-to-live refused before the close", TCall::SetTtl, 10050, 4, true},
      {"send", TCall::Send, 10065, 0, true},
      {"wait", TCall::Wait, 10050, 0, true},
      {"receive", TCall::Receive, 10051, 0, true},
  };
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
  // This first echo fixes the state every failing case must leave untouched: sequence 101, a 12 ms
  // LastReply and one recorded reply.
  Echo();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    net.ClearFailures();
    net.Fail(c.Call, c.Error, 1, c.Skip);
    // A status the failed echo might have got must not show through.
    net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 30});
    try {
      Echo(0);
      FAIL() << "no exception";
    } catch (const EIdSocketError &e) {
      EXPECT_EQ(e.ErrorNumber(), c.Error);
    }
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_EQ(client.Sequence(), 101);
    EXPECT_EQ(client.LastReply().RoundTripMs, 12u);
    // Only a refused open leaves nothing open; every later failure leaves the one socket for the
    // next echo to close.
    EXPECT_EQ(net.OpenSockets(), c.SocketLeftOpen ? 1 : 0);
    // The next echo goes through and closes what was left open.
    net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
    Echo();
    EXPECT_EQ(net.OpenSockets(), 0);
    // Drops the recovery echo's reply, so the next case can again expect exactly one.
    replies.resize(1);
  }
}

TEST_F(IcmpClient, OpenRefusedMessage) {
  net.Fail(TCall::Open, 10013);
  try {
    client.SetTimeToLive(100);
    FAIL() << "no exception";
  } catch (const EIdSocketError &e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Socket Error # 10013\r\nAccess denied."));
  }
}

TEST_F(IcmpClient, HostThatDoesNotResolve) {
  net.FailHost("noaddress.test", 11004);
  // An unknown name gives 11001, while a name set to fail gives the error it was given.
  for (const auto &[host, error] : {std::pair{"nowhere.test", 11001}, std::pair{"noaddress.test", 11004}}) {
    client.Host(host);
    try {
      Echo();
      FAIL() << "no exception";
    } catch (const EIdSocketError &e) {
      EXPECT_EQ(e.ErrorNumber(), error);
    }
  }
  EXPECT_TRUE(replies.empty());
  EXPECT_TRUE(net.Sent().empty());
  // The argument 100 became the counter before resolution failed, and it did not advance because
  // nothing was sent.
  EXPECT_EQ(client.Sequence(), 100);
}

TEST_F(IcmpClient, ReceiveRawHandsOverZerosBehindTheDatagram) {
  std::uint8_t buffer[64];
  std::fill(std::begin(buffer), std::end(buffer), std::uint8_t{0xAA});
  // A zero length or a null buffer returns 0 before any wait, and leaves the buffer untouched.
  EXPECT_EQ(client.ReceiveRaw(buffer, 0, 10), 0);
  EXPECT_EQ(client.ReceiveRaw(nullptr, 64, 10), 0);
  EXPECT_EQ(buffer[0], 0xAA) << "untouched";

  net.DeliverAt(net.Now() + 20, QByteArray(30, '\x11'));
  client.EnsureSocket();
  client.ReceiveTimeout(25);
  const auto before = net.Now();
  // The datagram comes 20 ms in, inside the 25 ms ReceiveTimeout, so the clock moves by 20 and the
  // 30 bytes are returned.
  EXPECT_EQ(client.ReceiveRaw(buffer, 64, -1), 30) << "negative time-out: ReceiveTimeout";
  EXPECT_EQ(net.Now(), before + 20);
  // The rest of the area behind the 30 received bytes is zeroed, not left at 0xAA.
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(buffer[i], i < 30 ? 0x11 : 0) << i;
  EXPECT_EQ(client.ReceiveRaw(buffer, 64, -1), 0);
  // With nothing queued, the second call waits the full 25 ms and returns 0, bringing the clock to
  // 20 + 25 = 45 ms past the start.
  EXPECT_EQ(net.Now(), before + 45);
}

} // namespace
