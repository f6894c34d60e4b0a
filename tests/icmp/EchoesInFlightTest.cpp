// Several echoes in flight on one socket, IPv4 and IPv6: each matched to
// its own answer whatever the order of arrival, each with its own deadline
// from its own send.

#include "icmp/IdIcmpClient.h"
#include "sim/IdSimNetwork.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TFamily {
  const char *Name;
  const char *Destination;
  const char *Routers[2];
};

void PrintTo(const TFamily &row, std::ostream *out) { *out << row.Name; }

class EchoesInFlight : public testing::TestWithParam<TFamily> {};

// Hop 1 answers after 50 ms, hop 2 after 15, hop 3 never; hops leave 10 ms
// apart.
TEST_P(EchoesInFlight, EachMatchedToItsOwnAnswer) {
  const TFamily &row = GetParam();
  TIdSimNetwork net;
  net.AddRoute(row.Destination,
               {{row.Routers[0], TIdSimNetwork::TimeExceeded, 50},
                {row.Routers[1], TIdSimNetwork::Unreachable, 15},
                {row.Routers[0], TIdSimNetwork::Silent, 1}},
               {});
  TIdIcmpClient client;
  client.Host(row.Destination);
  std::vector<TReplyStatus> reported;
  client.OnReply = [&](TIdComponent *, const TReplyStatus &status) { reported.push_back(status); };

  const std::uint64_t start = net.Now();
  std::vector<TIdIcmpClient::TEchoTicket> tickets;
  for (int hop = 1; hop <= 3; ++hop) {
    client.SetTimeToLive(hop);
    tickets.push_back(client.StartEcho("data", std::uint16_t(hop)));
    if (hop < 3)
      net.Advance(10);
  }
  EXPECT_EQ(client.NextEchoDeadline(), 5000 - 20);

  // Which hops became final, and when, in the order they did.
  std::vector<std::pair<int, std::uint64_t>> finals;
  std::vector<bool> seen(3, false);
  for (int wait = 0; wait < 20 && finals.size() < 3; ++wait) {
    for (int k = 0; k < 3; ++k) {
      if (!seen[k] && client.EchoFinal(tickets[k])) {
        seen[k] = true;
        finals.emplace_back(k + 1, net.Now() - start);
      }
    }
    client.AwaitEchoes(1000);
  }
  const std::vector<std::pair<int, std::uint64_t>> expected{{2, 25}, {1, 50}, {3, 5020}};
  EXPECT_EQ(finals, expected);
  EXPECT_EQ(client.NextEchoDeadline(), -1);

  // Reported in hop order, each with its own outcome.
  for (const auto ticket : tickets)
    client.ReportEcho(ticket);
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported[0].ReplyKind, rkTtlExceeded);
  EXPECT_EQ(reported[0].ReplyAddress, QString::fromLatin1(row.Routers[0]));
  EXPECT_EQ(reported[0].RoundTripMs, 50u);
  EXPECT_EQ(reported[1].ReplyKind, rkUnreachable);
  EXPECT_EQ(reported[1].ReplyAddress, QString::fromLatin1(row.Routers[1]));
  EXPECT_EQ(reported[1].RoundTripMs, 15u);
  EXPECT_EQ(reported[2].ReplyKind, rkTimedOut);
  EXPECT_EQ(reported[2].ReplyAddress, QStringLiteral("0.0.0.0"));
  EXPECT_EQ(reported[2].ReplySequence, 3);
  EXPECT_EQ(reported[2].RoundTripMs, 5000u);
  EXPECT_EQ(client.LastReply().ReplySequence, 3);
  EXPECT_EQ(client.EchoesInFlight(), 0);

  // One socket carried them all.
  EXPECT_EQ(net.OpenSockets(), 1);
  client.AbandonEchoes();
  EXPECT_EQ(net.OpenSockets(), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, EchoesInFlight,
                         testing::Values(TFamily{"ipv4", "192.0.2.7", {"10.0.0.254", "10.1.0.1"}},
                                         TFamily{"ipv6", "2001:db8::7", {"2001:db8:1::fe", "2001:db8:2::1"}}),
                         [](const testing::TestParamInfo<TFamily> &info) { return std::string(info.param.Name); });

} // namespace
