// The echo client on the real kernel while another process sends it what it
// did not ask for: thousands of echo replies with other sequence numbers,
// and time-exceeded messages about somebody else's request. The wait must
// pass them over, end on its one deadline, and still take the real answer
// when it comes among them.
//
// Lab: client - r1 - destination. The destination's kernel answers no echo;
// a sender process, holding raw sockets in the destination's and r1's
// namespaces, sees the client's request arrive and then sends its traffic.

#include "ForwardingStack.h"
#include "HostileSender.h"
#include "NetnsLab.h"

#include "icmp/IdIcmpClient.h"
#include "sockets/IdStackLinux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace ZdrHostile;
using namespace ZdrTest;

namespace {

const QString KPayload = QStringLiteral("12345678901234567890123456789012");

// Datagrams the client took from its socket, counted by a stack that
// otherwise is the real one.
std::atomic<int> GReceived{0};

class TCountingStack : public ZdrTest::TForwardingStack {
public:
  int ReceiveDatagram(TIdStackSocketHandle handle, std::uint8_t *buffer, int length) override {
    const int n = TForwardingStack::ReceiveDatagram(handle, buffer, length);
    ++GReceived;
    return n;
  }
};

// Installs the counting stack for one test.
class TCountedStack {
public:
  TCountedStack() {
    GReceived = 0;
    TIdStack::SetFactory([] { return std::make_unique<TCountingStack>(); });
  }
  ~TCountedStack() { TIdStack::SetFactory({}); }
};

enum class TForeign {
  EchoReplies,       // from the destination, the client's identifier, other sequence numbers
  TimeExceededOther, // from r1, quoting another program's request to the destination
};

struct TCase {
  const char *Name;
  TForeign What;
  int Count;       // foreign messages in all
  int AnswerAfter; // the real answer goes out after this many; -1: none
  int SpreadMs;    // the foreign messages go out evenly over this time
  int MinReceived; // the client must have taken at least this many datagrams
  int Bytes;       // of every ICMP message sent, the answer included
};

// The flood lasts 3.5 s of the 5 s wait: a wait that started afresh on each
// message would end 5 s after the last one, past 8 s. Messages of 2000 bytes
// come in two fragments and do not fit the client's 1024-byte receive area.
const TCase KCases[] = {
    {"ten thousand foreign echo replies, no answer", TForeign::EchoReplies, 10000, -1, 3500, 100, 52},
    {"answer among ten thousand foreign echo replies", TForeign::EchoReplies, 10000, 5000, 3500, 100, 52},
    {"time exceeded about another request, then the answer", TForeign::TimeExceededOther, 20, 20, 0, 10, 0},
    {"answer among oversized foreign echo replies", TForeign::EchoReplies, 200, 100, 500, 50, 2000},
};

constexpr int KBurst = 20;

// What the sender needs of the lab, taken in the test process: the lab
// names its namespaces after the process that asks.
struct TLabNames {
  std::string DestinationNs;
  std::string RouterNs;
  std::string Client;
  std::string Destination;
};

// The sender's part: wait for the client's request, then the foreign
// traffic, with the real answer among it. Sent in small bursts on a fixed
// schedule, so the client's receive queue never overflows and drops the
// answer.
std::string SendForeign(const TLabNames &lab, const TCase &c, const TBackground::TReady &ready) {
  THostileSocket atDestination(lab.DestinationNs);
  THostileSocket atRouter(lab.RouterNs);
  ready();
  const TSeenRequest seen = atDestination.AwaitEchoRequest(15000);
  const std::int64_t start = NowMs();
  const int bursts = (c.Count + KBurst - 1) / KBurst;
  std::int64_t answeredAt = -1;
  for (int i = 0; i <= c.Count; ++i) {
    if (i < c.Count && i % KBurst == 0 && bursts > 1) {
      const std::int64_t due = start + static_cast<std::int64_t>(c.SpreadMs) * (i / KBurst) / (bursts - 1);
      if (const std::int64_t early = due - NowMs(); early > 0)
        SleepMs(static_cast<int>(early));
    }
    if (i == c.AnswerAfter) {
      SleepMs(20);
      atDestination.SendTo(lab.Client, EchoReplyTo(seen, static_cast<std::size_t>(c.Bytes)));
      answeredAt = NowMs() - start;
    }
    if (i == c.Count)
      break;
    const auto other = static_cast<std::uint16_t>(seen.Sequence + 1 + i % 65535);
    if (c.What == TForeign::EchoReplies)
      atDestination.SendTo(lab.Client, EchoReply(seen.Identifier, other, static_cast<std::size_t>(c.Bytes)));
    else
      atRouter.SendTo(lab.Client,
                      TimeExceeded(QuotedEchoRequest(lab.Client, lab.Destination,
                                                     static_cast<std::uint16_t>(seen.Identifier ^ 0x5A5A), other)));
  }
  return "request seq " + std::to_string(seen.Sequence) + " from " + seen.From + "; " + std::to_string(c.Count) +
         " foreign sent in " + std::to_string(NowMs() - start) + " ms; answer at " + std::to_string(answeredAt) + " ms";
}

} // namespace

TEST(HostileTraffic, WaitPassesForeignMessagesOverAndKeepsItsDeadline) {
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    GTEST_SKIP() << why;
  TNetnsLab lab("hostile", 1);
  RunChecked({"ip", "netns", "exec", lab.DestinationNs(), "sysctl", "-q", "-w", "net.ipv4.icmp_echo_ignore_all=1"});
  const QString destination = QString::fromStdString(lab.DestinationAddress());
  const TLabNames names{lab.DestinationNs(), lab.RouterNs(1), lab.ClientAddress(), lab.DestinationAddress()};

  for (const TCase &c : KCases) {
    SCOPED_TRACE(c.Name);
    TBackground sender([&](const TBackground::TReady &ready) { return SendForeign(names, c, ready); });
    ASSERT_TRUE(sender.WaitReady(10000)) << sender.Finish(1000).Output;

    std::vector<TReplyStatus> replies;
    {
      TCountedStack counted;
      TNetnsEnter enter(lab.ClientNs());
      TIdIcmpClient client;
      client.Host(destination);
      client.OnReply = [&](TIdComponent *, const TReplyStatus &status) { replies.push_back(status); };
      client.SetTimeToLive(100);
      client.SendEcho(KPayload, 100);
    }
    const TCommandResult sent = sender.Finish(15000);
    ASSERT_EQ(sent.Status, 0) << sent.Output;
    ASSERT_EQ(replies.size(), 1u);
    const TReplyStatus &r = replies[0];
    std::printf("%s: %s; client took %d datagrams, round trip %u ms\n", c.Name, sent.Output.c_str(), GReceived.load(),
                r.RoundTripMs);
    EXPECT_GE(GReceived.load(), c.MinReceived);
    if (c.AnswerAfter < 0) {
      EXPECT_EQ(r.ReplyKind, rkTimedOut);
      EXPECT_EQ(r.ReplyAddress, QStringLiteral("0.0.0.0"));
      EXPECT_EQ(r.ReplyBytes, 0);
      // One deadline, counted from the start of the wait: the foreign
      // messages neither cut it short nor pushed it back. The upper bound is
      // loose on purpose: it only has to tell one deadline from one
      // restarted by the last message, 3.5 s in.
      EXPECT_GE(r.RoundTripMs, 5000u);
      EXPECT_LT(r.RoundTripMs, 7000u);
    } else {
      EXPECT_EQ(r.ReplyKind, rkEchoReply);
      EXPECT_EQ(r.ReplyAddress, destination);
      EXPECT_EQ(r.IcmpType, 0);
      EXPECT_EQ(r.ReplySequence, 100);
      // All of it, IP header included, or the first 1024 bytes when it is longer.
      EXPECT_EQ(r.ReplyBytes, std::min(20 + std::max(c.Bytes, 52), 1024));
      EXPECT_LT(r.RoundTripMs, 5000u);
    }
  }
}
