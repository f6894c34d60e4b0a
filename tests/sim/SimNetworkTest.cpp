/*
 * Drives the echo client and the stack from GStack() against a TIdSimNetwork that answers name
 * lookups, serves raw sockets and keeps a virtual clock. Each test scripts hosts, routes, failures
 * or timed deliveries on the network first. It then acts through TIdIcmpClient or the TIdStack,
 * and checks the replies or error numbers that come back. It also checks what the network
 * recorded: datagrams sent, sockets opened and datagrams received. Once the network is destroyed,
 * a later send raises error 10050 instead of reaching it.
 */
#include "DatagramFixtures.h"

#include "icmp/IdIcmpClient.h"
#include "sim/IdSimNetwork.h"
#include "sockets/IdStack.h"
#include "sockets/IdTicks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TCall = TIdSimNetwork::TCall;

// What a trace of one route sees, hop by hop.
TEST(SimNetwork, RouteAnswersHopByHop) {
  TIdSimNetwork net;
  // Three hops then the destination, each with a kind and a delay in milliseconds. A probe with
  // time-to-live n is answered by hop n, and the expected table shows the answer's time-to-live
  // falling by one per position: hop 1 gives 64, hop 3 gives 62, the destination at position 4
  // gives 61.
  net.AddRoute("192.0.2.7",
               {{"10.0.0.254", TIdSimNetwork::TimeExceeded, 3},
                {"10.1.0.1", TIdSimNetwork::Silent, 3},
                {"10.2.0.1", TIdSimNetwork::Unreachable, 9}},
               {TIdSimNetwork::EchoReply, 20});
  TIdIcmpClient client;
  client.Host("192.0.2.7");
  std::vector<TReplyStatus> replies;
  client.OnReply = [&](TIdComponent *, const TReplyStatus &s) { replies.push_back(s); };

  struct THopSeen {
    TReplyKind Kind;
    const char *Address;
    std::uint8_t Ttl;
    std::uint32_t RoundTrip;
  };
  const THopSeen expected[] = {
      {rkTtlExceeded, "10.0.0.254", 64, 3}, {rkTimedOut, "0.0.0.0", 0, 5000},   {rkUnreachable, "10.2.0.1", 62, 9},
      {rkEchoReply, "192.0.2.7", 61, 20},   {rkEchoReply, "192.0.2.7", 61, 20},
  };
  // Time-to-live 4 and 5 both go past the three hops, so both reach the destination with the same
  // answer.
  for (int ttl = 1; ttl <= 5; ++ttl) {
    client.SetTimeToLive(ttl);
    client.SendEcho("data", static_cast<std::uint16_t>(ttl));
  }
  ASSERT_EQ(replies.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(replies[i].ReplyKind, expected[i].Kind);
    EXPECT_EQ(replies[i].ReplyAddress, QString::fromLatin1(expected[i].Address));
    EXPECT_EQ(replies[i].ReplyTtl, expected[i].Ttl);
    EXPECT_EQ(replies[i].RoundTripMs, expected[i].RoundTrip);
    // Sent() keeps every datagram in order, with the time-to-live it went out with.
    EXPECT_EQ(net.Sent()[i].Ttl, i + 1);
  }
}

TEST(SimNetwork, DestinationsWithoutRoute) {
  TIdSimNetwork net;
  net.AddHost("direct.test", "192.0.2.9");
  net.AddRoute("direct.test", {}, {TIdSimNetwork::EchoReply, 4}); // by name
  TIdIcmpClient client;
  std::vector<TReplyStatus> replies;
  client.OnReply = [&](TIdComponent *, const TReplyStatus &s) { replies.push_back(s); };
  client.Host("192.0.2.9");
  client.SetTimeToLive(1);
  client.SendEcho("x", 1);
  // This address has neither a host entry nor a route, so the echo gets no answer and ends timed
  // out.
  client.Host("192.0.2.10"); // not listed: silent
  client.SendEcho("x", 2);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].ReplyKind, rkEchoReply);
  EXPECT_EQ(replies[0].ReplyTtl, 64);
  EXPECT_EQ(replies[1].ReplyKind, rkTimedOut);
}

TEST(SimNetwork, Resolver) {
  TIdSimNetwork net;
  net.AddHost("Example.Test", "192.0.2.7");
  net.FailHost("broken.test", 11002);
  net.AddReverse("192.0.2.7", "example.test");
  TIdComponent component;
  TIdStack *stack = GStack();
  ASSERT_NE(stack, nullptr);
  // The name was added as "Example.Test", so lookup ignores case. Localhost and dotted quads are
  // answered without any table entry.
  EXPECT_EQ(stack->HostToAddress("example.TEST"), QStringLiteral("192.0.2.7"));
  EXPECT_EQ(stack->HostToAddress("LocalHost"), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(stack->HostToAddress("10.20.30.40"), QStringLiteral("10.20.30.40"));
  EXPECT_EQ(stack->AddressToHostName("192.0.2.7"), QStringLiteral("example.test"));
  // An unlisted name gives 11001, a name set up with FailHost gives the number it was given, and
  // an address without a reverse entry gives 11004.
  const std::pair<std::function<void()>, int> failures[] = {
      {[&] { stack->HostToAddress("unknown.test"); }, 11001},
      {[&] { stack->HostToAddress("broken.test"); }, 11002},
      {[&] { stack->AddressToHostName("192.0.2.8"); }, 11004},
  };
  for (const auto &[call, error] : failures) {
    try {
      call();
      ADD_FAILURE() << "no exception for " << error;
    } catch (const EIdSocketError &e) {
      EXPECT_EQ(e.ErrorNumber(), error);
    }
  }
}

TEST(SimNetwork, FailuresCountAndSkip) {
  TIdSimNetwork net;
  net.AddReverse("192.0.2.7", "example.test");
  // From the outcomes below: the first reverse lookup goes through, the next two fail with 10050,
  // and later ones go through again.
  net.Fail(TCall::Reverse, 10050, 2, 1);
  TIdComponent component;
  std::vector<int> outcomes;
  for (int i = 0; i < 5; ++i) {
    try {
      GStack()->AddressToHostName("192.0.2.7");
      outcomes.push_back(0);
    } catch (const EIdSocketError &e) {
      outcomes.push_back(e.ErrorNumber());
    }
  }
  EXPECT_EQ(outcomes, (std::vector<int>{0, 10050, 10050, 0, 0}));
  net.Fail(TCall::Reverse, 10051);
  // The failure just set up with no counts is removed here, so the lookup after it succeeds.
  net.ClearFailures();
  EXPECT_NO_THROW(GStack()->AddressToHostName("192.0.2.7"));
}

// Like the kernel: a datagram reaches the sockets open when it arrives, and
// what a socket still holds goes away with it.
TEST(SimNetwork, DatagramsReachOnlyOpenSockets) {
  TIdSimNetwork net;
  TIdComponent component;
  TIdStack &stack = *GStack();
  const QByteArray datagram = DatagramFixtures::EchoReply100();
  std::uint8_t buffer[IdIcmpReceiveBufferSize];

  // The arrival falls inside the 10 ms advance while no socket is open, so nothing keeps it.
  net.DeliverAt(net.Now() + 5, datagram);
  net.Advance(10);
  int socket = stack.OpenRawSocket(1);
  EXPECT_FALSE(stack.WaitReadable(socket, 100)) << "arrived while no socket was open";

  // Waiting moves the clock to the arrival, so this socket receives it. Closing the socket then
  // discards it, and the reopened socket starts empty.
  net.DeliverAt(net.Now() + 5, datagram);
  EXPECT_TRUE(stack.WaitReadable(socket, 100));
  stack.CloseRawSocket(socket);
  socket = stack.OpenRawSocket(1);
  EXPECT_FALSE(stack.WaitReadable(socket, 100)) << "queued at the close";

  net.DeliverAt(net.Now() + 5, datagram);
  // Both sockets are open before the arrival at +5, and the 10 ms wait on the first moves the
  // clock past it.
  const int second = stack.OpenRawSocket(1);
  EXPECT_TRUE(stack.WaitReadable(socket, 10));
  EXPECT_EQ(stack.ReceiveDatagram(second, buffer, sizeof buffer), datagram.size()) << "every open socket gets its copy";
  EXPECT_EQ(net.OpenSockets(), 2);
  // SocketsOpened counts every open since the network was made, three here; OpenSockets counts
  // only those not yet closed.
  EXPECT_EQ(net.SocketsOpened(), 3);
  stack.CloseRawSocket(socket);
  stack.CloseRawSocket(second);
  EXPECT_EQ(net.OpenSockets(), 0);
}

TEST(SimNetwork, WaitAdvancesTheClockToTheArrival) {
  TIdSimNetwork net;
  net.SetNow(500);
  TIdComponent component;
  TIdStack &stack = *GStack();
  const int socket = stack.OpenRawSocket(1);
  net.DeliverAt(530, DatagramFixtures::EchoReply100());
  // The clock starts at 500 and the datagram is due at 530. A 20 ms wait stops at its deadline,
  // 520, and finds nothing.
  EXPECT_FALSE(stack.WaitReadable(socket, 20));
  EXPECT_EQ(net.Now(), 520u);
  EXPECT_EQ(IdTicks::ReadMilliseconds(), 520u) << "the virtual clock is the tick source";
  // The next wait stops at the arrival, 530, not at its own deadline of 540.
  EXPECT_TRUE(stack.WaitReadable(socket, 20));
  EXPECT_EQ(net.Now(), 530u);
  // A queued datagram makes the wait return at once, leaving the clock where it was.
  EXPECT_TRUE(stack.WaitReadable(socket, 20)) << "still waiting to be received";
  EXPECT_EQ(net.Now(), 530u);
  stack.CloseRawSocket(socket);
}

TEST(SimNetwork, SocketCallsCheckedLikeTheKernel) {
  TIdSimNetwork net;
  TIdComponent component;
  TIdStack &stack = *GStack();
  const int socket = stack.OpenRawSocket(1);
  std::uint8_t buffer[16];
  // Time-to-live must be 1 to 255. Receiving with nothing queued, waiting on a handle never opened
  // and sending on Id_INVALID_SOCKET each raise their own number.
  const std::pair<std::function<void()>, int> failures[] = {
      {[&] { stack.SetSocketTtl(socket, 0); }, 10022},
      {[&] { stack.SetSocketTtl(socket, 256); }, 10022},
      {[&] { stack.ReceiveDatagram(socket, buffer, sizeof buffer); }, 10035},
      {[&] { stack.WaitReadable(socket + 1000, 1); }, 10038},
      {[&] { stack.SendDatagram(Id_INVALID_SOCKET, "192.0.2.7", 0, buffer, 1); }, 10009},
  };
  for (const auto &[call, error] : failures) {
    try {
      call();
      ADD_FAILURE() << "no exception for " << error;
    } catch (const EIdSocketError &e) {
      EXPECT_EQ(e.ErrorNumber(), error);
    }
  }
  EXPECT_NO_THROW(stack.SetSocketTtl(socket, 255));
  EXPECT_NO_THROW(stack.CloseRawSocket(socket));
  EXPECT_NO_THROW(stack.CloseRawSocket(socket)) << "closing twice is harmless";
}

TEST(SimNetwork, OnSendSeesEverySend) {
  TIdSimNetwork net;
  TIdIcmpClient client;
  client.Host("192.0.2.7");
  // Answers are scripted 1 ms after each send, well inside this 10 ms wait.
  client.ReceiveTimeout(10);
  std::vector<TIdSimNetwork::TSent> seen;
  // Called once per send with what went out; Sent() holds the same bytes.
  net.OnSend = [&](const TIdSimNetwork::TSent &sent) {
    seen.push_back(sent);
    // Scripting more traffic from inside the hook is allowed.
    net.DeliverAt(net.Now() + 1, IdIcmpBuilders::AnswerTo(DatagramFixtures::EchoReply100(), sent.Bytes));
  };
  client.SendEcho("a", 100);
  client.SendEcho("b", 100);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Bytes, net.Sent()[1].Bytes);
  EXPECT_EQ(client.LastReply().ReplyKind, rkEchoReply);
}

// Like a raw socket on the real kernel: a request to an address of this
// machine comes back to the sockets as it is, ahead of any answer.
TEST(SimNetwork, RequestToALocalAddressReachesTheSocketsItself) {
  TIdSimNetwork net;
  // Time 0 answers: the check below shows the request itself comes back before any reply.
  net.AddRoute("127.0.0.1", {}, {TIdSimNetwork::EchoReply, 0});
  TIdComponent component;
  TIdStack &stack = *GStack();
  const QByteArray request = DatagramFixtures::RequestBytes(100);
  const auto *bytes = reinterpret_cast<const std::uint8_t *>(request.constData());
  std::uint8_t buffer[IdIcmpReceiveBufferSize];
  const struct {
    const char *Address;
    bool Comes;
  } cases[] = {{"127.0.0.1", true}, {"127.255.0.9", true}, {"10.0.0.1", true}, {"192.0.2.7", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Address);
    const int socket = stack.OpenRawSocket(1);
    stack.SetSocketTtl(socket, 77);
    const auto before = net.Now();
    stack.SendDatagram(socket, c.Address, 0, bytes, static_cast<int>(request.size()));
    // A zero wait must already see the datagram, and the clock must not move: the copy comes back
    // at the moment of the send.
    ASSERT_EQ(stack.WaitReadable(socket, 0), c.Comes);
    EXPECT_EQ(net.Now(), before);
    if (c.Comes) {
      const int n = stack.ReceiveDatagram(socket, buffer, sizeof buffer);
      const std::uint32_t address = IdParseDottedQuad(c.Address).value();
      // The copy has an IP header with the address as both source and destination and the socket's
      // time-to-live of 77, followed by the request unchanged.
      EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(buffer), n).toHex(),
                (IdIcmpBuilders::IpHeader(address, address, 77, 52) + request).toHex());
    }
    stack.CloseRawSocket(socket);
  }
  // Three, matching the three cases that came back.
  EXPECT_EQ(net.DatagramsReceived(), 3);
}

TEST(SimNetwork, AnswerAfterNextSendTakesThatRequestsFields) {
  TIdSimNetwork net;
  TIdComponent component;
  TIdStack &stack = *GStack();
  const QByteArray crafted = DatagramFixtures::EchoReply100();
  // Both are set before the send they wait for. The first is rewritten with that request's fields;
  // the second arrives as given. They are received in the order they were scripted.
  net.AnswerAfterNextSend(4, crafted);
  net.DeliverAfterNextSend(4, crafted);
  const QByteArray request = DatagramFixtures::RequestBytes(7, 0xA1B2C3D4, 0xBEEF);
  const int socket = stack.OpenRawSocket(1);
  stack.SendDatagram(socket, "192.0.2.7", 0, reinterpret_cast<const std::uint8_t *>(request.constData()),
                     static_cast<int>(request.size()));
  std::uint8_t buffer[IdIcmpReceiveBufferSize];
  ASSERT_TRUE(stack.WaitReadable(socket, 10));
  int n = stack.ReceiveDatagram(socket, buffer, sizeof buffer);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(buffer), n), IdIcmpBuilders::AnswerTo(crafted, request));
  ASSERT_TRUE(stack.WaitReadable(socket, 10));
  n = stack.ReceiveDatagram(socket, buffer, sizeof buffer);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(buffer), n), crafted) << "delivered as crafted";
  stack.CloseRawSocket(socket);
}

TEST(SimNetwork, OutlivedByAComponent) {
  auto net = std::make_unique<TIdSimNetwork>();
  TIdIcmpClient client;
  client.Host("192.0.2.7");
  client.SetTimeToLive(3);
  // The network is destroyed while the client still holds it.
  net.reset();
  try {
    client.SendEcho("x", 1);
    FAIL() << "no exception";
  } catch (const EIdSocketError &e) {
    EXPECT_EQ(e.ErrorNumber(), 10050);
  }
  // The client's destructor closes its socket without a network behind it.
}

} // namespace
