// A ping of four echoes, as the ping run sends them, on the simulated network
// while traffic that is not the answer reaches the client's socket: its own
// request on loopback, forged echo replies, other ICMP types quoting or
// carrying the very request, and a responder answering each echo 5.5 s late.
// None of it may end an echo or move its one deadline; an answer that comes
// among it is still taken.

#include "DatagramFixtures.h"

#include "icmp/IdIcmpClient.h"
#include "sim/IdSimNetwork.h"
#include "sockets/IdAddressText.h"
#include "wire/IdIcmpHeader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const QString RunData = QStringLiteral("12345678901234567890123456789012");
const std::uint32_t Client = IdParseDottedQuad("10.0.0.1").value();
const std::uint32_t Target = IdParseDottedQuad("192.0.2.7").value();
const std::uint32_t Router = IdParseDottedQuad("10.0.0.254").value();

using TSent = TIdSimNetwork::TSent;

// The request with its identifier changed: another program's, or forged.
QByteArray ForeignIdentifier(const QByteArray &request) {
  QByteArray forged = request;
  forged[4] = static_cast<char>(forged[4] ^ 0x5A);
  forged[5] = static_cast<char>(forged[5] ^ 0x5A);
  return forged;
}

// What a source of foreign traffic sends about one request, and when.
struct TArrival {
  std::uint32_t AfterMs;
  QByteArray Datagram;
};
using TSource = std::function<std::vector<TArrival>(const TSent &)>;

// Echo replies with the awaited sequence number and stamp but another
// identifier, every 500 ms of the wait.
std::vector<TArrival> ForgedReplies(const TSent &sent) {
  std::vector<TArrival> out;
  for (std::uint32_t at = 500; at < 5000; at += 500)
    out.push_back({at, IdIcmpBuilders::EchoReply(Target, Client, 60, ForeignIdentifier(sent.Bytes))});
  return out;
}

// Timestamp request, router advertisement, redirect and address mask
// request, each carrying or quoting the very request, every second.
std::vector<TArrival> OtherTypes(const TSent &sent) {
  std::vector<TArrival> out;
  for (std::uint32_t at = 250; at < 5000; at += 1000) {
    for (const std::uint8_t type : {13, 9, 17})
      out.push_back({at, IdIcmpBuilders::EchoReply(Target, Client, 60, sent.Bytes, type)});
    out.push_back(
        {at, IdIcmpBuilders::ErrorQuoting(Router, Client, 64, IdIcmpType::Redirect, 1, Target, sent.Bytes, 52)});
  }
  return out;
}

// The true answer to every request, 5.5 s after it: it meets the next echo,
// which carries the same sequence number.
std::vector<TArrival> LateResponder(const TSent &sent) {
  return {{5500, IdIcmpBuilders::EchoReply(Target, Client, 60, sent.Bytes)}};
}

struct TCase {
  const char *Name;
  const char *Host;
  std::vector<TSource> Sources;
  int Taken; // datagrams the client takes in a ping without an answer
};

// The destination never answers on its own: a silent host, or loopback on
// a kernel that ignores echo requests, which still shows the client its own
// request. Late replies meet every echo but the first.
const TCase Cases[] = {
    {"own_request_on_loopback", "127.0.0.1", {}, 4},
    {"forged_replies", "192.0.2.7", {ForgedReplies}, 4 * 9},
    {"other_types", "192.0.2.7", {OtherTypes}, 4 * 20},
    {"late_responder", "192.0.2.7", {LateResponder}, 3},
    {"all_at_once", "192.0.2.7", {ForgedReplies, OtherTypes, LateResponder}, 4 * 29 + 3},
};

class ForeignTraffic : public testing::TestWithParam<std::tuple<TCase, bool>> {};

TEST_P(ForeignTraffic, LeavesEachEchoToItsOwnAnswer) {
  const auto &[c, answered] = GetParam();
  TIdSimNetwork net;
  net.AddRoute(c.Host, {}, {TIdSimNetwork::Silent, 1});
  TIdIcmpClient client;
  client.Host(QString::fromLatin1(c.Host));
  std::vector<TReplyStatus> replies;
  client.OnReply = [&](TIdComponent *, const TReplyStatus &status) { replies.push_back(status); };
  net.OnSend = [&](const TSent &sent) {
    for (const TSource &source : c.Sources)
      for (const TArrival &arrival : source(sent))
        net.DeliverAt(sent.AtMs + arrival.AfterMs, arrival.Datagram);
    if (answered) {
      const std::uint32_t address = IdAddressText::ParseDottedQuad(sent.Address).value_or(0);
      net.DeliverAt(sent.AtMs + 4000, IdIcmpBuilders::EchoReply(address, Client, 60, sent.Bytes));
    }
  };

  for (int echo = 0; echo < 4; ++echo) {
    client.SetTimeToLive(100);
    client.SendEcho(RunData, 100);
  }

  ASSERT_EQ(replies.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k + 1);
    const TReplyStatus &r = replies[static_cast<std::size_t>(k)];
    EXPECT_EQ(r.ReplySequence, 100);
    if (answered) {
      EXPECT_EQ(r.ReplyKind, rkEchoReply);
      EXPECT_EQ(r.ReplyAddress, QString::fromLatin1(c.Host));
      EXPECT_EQ(r.RoundTripMs, 4000u);
      EXPECT_EQ(r.ReplyBytes, 72);
    } else {
      EXPECT_EQ(r.ReplyKind, rkTimedOut);
      EXPECT_EQ(r.ReplyAddress, QStringLiteral("0.0.0.0"));
      EXPECT_EQ(r.RoundTripMs, 5000u);
      EXPECT_EQ(r.ReplyBytes, 0);
    }
  }
  // The traffic did reach the client: the time-outs are not for want of it.
  if (!answered) {
    EXPECT_EQ(net.DatagramsReceived(), c.Taken);
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, ForeignTraffic, testing::Combine(testing::ValuesIn(Cases), testing::Bool()),
                         [](const auto &info) {
                           return std::string(std::get<0>(info.param).Name) +
                                  (std::get<1>(info.param) ? "_answered" : "_silent");
                         });

} // namespace
