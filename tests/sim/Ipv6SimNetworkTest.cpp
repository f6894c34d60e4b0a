// The echo client over IPv6 on the simulated network: family choice,
// ICMPv6 request and the fields of each answer.

#include "icmp/IdIcmpClient.h"
#include "sim/IdIcmpBuilders.h"
#include "sim/IdSimNetwork.h"
#include "sockets/IdException.h"
#include "sockets/IdStack.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <vector>

namespace {

TEST(Ipv6SimNetwork, TraceWalksIpv6Hops) {
  TIdSimNetwork net;
  net.AddRoute("2001:db8:4::2",
               {{"2001:db8:1::1", TIdSimNetwork::TimeExceeded, 3},
                {"2001:db8:2::1", TIdSimNetwork::Silent, 3},
                {"2001:db8:3::1", TIdSimNetwork::Unreachable, 9}},
               {TIdSimNetwork::EchoReply, 20});
  TIdIcmpClient client;
  // The host is typed in upper case and in full form, yet every request is recorded as sent to
  // "2001:db8:4::2", so Host stores the compressed lower-case form.
  client.Host("2001:DB8:4:0:0:0:0:2");
  std::vector<TReplyStatus> replies;
  client.OnReply = [&](TIdComponent *, const TReplyStatus &s) { replies.push_back(s); };
  for (int ttl = 1; ttl <= 4; ++ttl) {
    client.SetTimeToLive(ttl);
    client.SendEcho("data", static_cast<std::uint16_t>(ttl));
  }
  const struct {
    TReplyKind Kind;
    const char *Address;
    std::uint8_t Type;
    std::uint8_t Ttl;
    std::uint32_t RoundTrip;
  } expected[] = {
      {rkTtlExceeded, "2001:db8:1::1", 3, 64, 3},
      {rkTimedOut, "0.0.0.0", 0, 0, 5000},
      {rkUnreachable, "2001:db8:3::1", 1, 62, 9},
      {rkEchoReply, "2001:db8:4::2", 129, 61, 20},
  };
  ASSERT_EQ(replies.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(replies[i].ReplyKind, expected[i].Kind);
    EXPECT_EQ(replies[i].ReplyAddress, QString::fromLatin1(expected[i].Address));
    EXPECT_EQ(replies[i].IcmpType, expected[i].Type);
    EXPECT_EQ(replies[i].ReplyTtl, expected[i].Ttl);
    EXPECT_EQ(replies[i].RoundTripMs, expected[i].RoundTrip);
    EXPECT_EQ(net.Sent()[i].Ttl, static_cast<int>(i) + 1);
    EXPECT_EQ(net.Sent()[i].Address, QStringLiteral("2001:db8:4::2"));
    // The ICMPv6 echo request: the same 52 bytes, type 128.
    ASSERT_EQ(net.Sent()[i].Bytes.size(), 52);
    EXPECT_EQ(static_cast<std::uint8_t>(net.Sent()[i].Bytes[0]), 128);
  }
  // A 40-byte header in front of the 52-byte message.
  EXPECT_EQ(replies[3].ReplyBytes, 92);
  // A time-exceeded answer holds a 40-byte IPv6 header and an 8-byte ICMPv6 header, then quotes
  // the request's 40-byte header and its 52-byte message, 140 bytes in all.
  EXPECT_EQ(replies[0].ReplyBytes, 40 + 8 + 40 + 52);
}

// One client switches IPv4, IPv6, IPv4: each request's type follows the current host's family, 8
// for IPv4 and 128 for IPv6. Afterwards Protocol and the binding's IP version are back to their
// IPv4 values.
TEST(Ipv6SimNetwork, SameClientGoesBackToIpv4) {
  TIdSimNetwork net;
  net.AddRoute("2001:db8:4::2", {}, {TIdSimNetwork::EchoReply, 2});
  net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 3});
  TIdIcmpClient client;
  const std::int32_t protocol = client.Protocol();
  std::vector<TReplyStatus> replies;
  client.OnReply = [&](TIdComponent *, const TReplyStatus &s) { replies.push_back(s); };
  for (const char *host : {"192.0.2.7", "2001:db8:4::2", "192.0.2.7"}) {
    client.Host(host);
    client.SetTimeToLive(64);
    client.SendEcho("data", 5);
  }
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0].ReplyAddress, "192.0.2.7");
  EXPECT_EQ(replies[1].ReplyAddress, "2001:db8:4::2");
  EXPECT_EQ(replies[2].ReplyAddress, "192.0.2.7");
  // The IPv4 echo reply counts a 20-byte header in front of the 52-byte message.
  EXPECT_EQ(replies[2].ReplyBytes, 72);
  EXPECT_EQ(static_cast<std::uint8_t>(net.Sent()[0].Bytes[0]), 8);
  EXPECT_EQ(static_cast<std::uint8_t>(net.Sent()[1].Bytes[0]), 128);
  EXPECT_EQ(static_cast<std::uint8_t>(net.Sent()[2].Bytes[0]), 8);
  EXPECT_EQ(client.Protocol(), protocol);
  EXPECT_EQ(client.Binding().IPVersion(), Id_IPv4);
}

// A neighbour solicitation (type 135) arrives at 5 ms and a foreign echo reply at 10 ms; neither
// may end the wait. Only the reply at 50 ms is reported, so exactly one reply arrives with a round
// trip of 50.
TEST(Ipv6SimNetwork, OnlyOurAnswerEndsTheWait) {
  TIdSimNetwork net;
  net.AddRoute("2001:db8:4::2", {}, {TIdSimNetwork::EchoReply, 50});
  TIdIcmpClient client;
  client.Host("2001:db8:4::2");
  std::vector<TReplyStatus> replies;
  client.OnReply = [&](TIdComponent *, const TReplyStatus &s) { replies.push_back(s); };
  // Neighbour discovery, a foreign echo reply and an IPv4 reply arrive first.
  QByteArray solicitation(24, '\0');
  solicitation[0] = static_cast<char>(135);
  net.DeliverAfterNextSend(5, IdIcmpv6Builders::Datagram("fe80::1", "ff02::1:ff00:1", 255, solicitation));
  // The foreign request has sequence 9, the same as the client's own echo, so only its identifier
  // 0x4242 sets it apart.
  const auto foreign = TIdIcmpEchoRequest::Build(0x4242, 9, 0, "data").Bytes();
  net.DeliverAfterNextSend(10,
                           IdIcmpv6Builders::EchoReply("2001:db8:4::2", "2001:db8::1", 61,
                                                       QByteArray(reinterpret_cast<const char *>(foreign.data()), 52)));
  client.SetTimeToLive(64);
  client.SendEcho("data", 9);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].ReplyKind, rkEchoReply);
  EXPECT_EQ(replies[0].RoundTripMs, 50u);
}

TEST(Ipv6SimNetwork, HostToAddressKeepsIpv4RulesFirst) {
  TIdSimNetwork net;
  net.AddHost("v6only.test", "2001:db8:4::2");
  TIdIcmpClient client; // holds the stack up
  const struct {
    const char *Typed;
    const char *Address; // nullptr: raises
  } cases[] = {
      {"LOCALHOST", "127.0.0.1"},
      {"localhost", "127.0.0.1"},
      {"192.0.2.1", "192.0.2.1"},
      {"::1", "::1"},
      {"0:0:0:0:0:0:0:1", "::1"},
      {"2001:DB8:4:0:0:0:0:2", "2001:db8:4::2"},
      {"fe80::1%lo", "fe80::1%lo"},
      {"v6only.test", "2001:db8:4::2"},
      {"2001:db8::1.2.3.4", "2001:db8::102:304"},
      {":::", nullptr},
      {"1::2::3", nullptr},
      {"2001:db8::g", nullptr},
      {"[::1]", nullptr},
      {"fe80::1%", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Typed);
    if (c.Address == nullptr)
      EXPECT_THROW(GStack()->HostToAddress(c.Typed), EIdSocketError);
    else
      EXPECT_EQ(GStack()->HostToAddress(c.Typed), QString::fromLatin1(c.Address));
  }
  // A 300-character zone also raises EIdSocketError, while the short zone "lo" above is accepted.
  EXPECT_THROW(GStack()->HostToAddress(QStringLiteral("fe80::1%") + QString(300, QLatin1Char('z'))), EIdSocketError);
}

} // namespace
