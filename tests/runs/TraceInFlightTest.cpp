// A trace with its hops in flight together, and the reverse names of a run,
// on the simulated network with its virtual clock: the lines, in hop order
// and with today's texts, what was sent, and how long the run took on that
// clock.

#include "runs/EchoRunWindow.h"
#include "runs/EchoRuns.h"
#include "sim/IdIcmpBuilders.h"
#include "sim/IdSimNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

const QByteArray kPayload = QByteArrayLiteral("12345678901234567890123456789012");
const QString kBegin = QStringLiteral("---------- Beginning Trace Route for far.test [203.0.113.9] ----------");
const QString kEnd = QStringLiteral("---------- End of Trace Route for far.test ----------");
const QString kAborted = QStringLiteral("********** Trace Route Aborted by User **********");

// The run log a run writes, and a hook into its passes between two waits.
class TLogWindow : public TEchoRunWindow {
public:
  void EnterBusyState() override {}
  void EnterIdleState() override {}
  void UpdateAddressHistory() override {}
  void ProcessPendingEvents() override {
    if (OnEvents)
      OnEvents();
  }
  void AppendRunLog(const QStringList &lines) override { Log << lines; }

  QStringList Log;
  std::function<void()> OnEvents;
};

QString Reply(int echo, std::uint32_t rtt, const QString &from, const QString &name) {
  return QStringLiteral("Reply #%1: RTT = %2ms  Bytes = 32  From = %3 (%4)").arg(echo).arg(rtt).arg(from, name);
}
QString Router(int k) { return QStringLiteral("10.0.%1.254").arg(k); }
QString FromRouter(int k, std::uint32_t rtt) { return Reply(k, rtt, Router(k), QStringLiteral("r%1.test").arg(k)); }
QString FromDestination(int hop, std::uint32_t rtt = 9) { return Reply(hop, rtt, "203.0.113.9", "far.test"); }
QString Silent(int hop) { return Reply(hop, 5000, "0.0.0.0", "No Response"); }

// Routers 10.0.k.254, named rk.test, answering after k ms.
std::vector<TIdSimNetwork::THop> Routers(int count) {
  std::vector<TIdSimNetwork::THop> routers;
  for (int k = 1; k <= count; ++k)
    routers.push_back({Router(k), TIdSimNetwork::TimeExceeded, std::uint32_t(k)});
  return routers;
}

QByteArray Request(std::uint16_t identifier, std::uint16_t sequence) {
  const auto bytes = TIdIcmpEchoRequest::Build(identifier, sequence, 0, kPayload.toStdString()).Bytes();
  return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

class TraceFixture {
public:
  TraceFixture() {
    Net.AddHost("far.test", "203.0.113.9");
    Net.AddReverse("203.0.113.9", "far.test");
    for (int k = 1; k <= 9; ++k)
      Net.AddReverse(Router(k), QStringLiteral("r%1.test").arg(k));
  }
  void Path(std::vector<TIdSimNetwork::THop> routers, TIdSimNetwork::TDestination destination = {}) {
    if (destination.DelayMs == 1 && destination.Answer == TIdSimNetwork::EchoReply)
      destination.DelayMs = 9;
    Net.AddRoute("203.0.113.9", std::move(routers), destination);
  }
  // Runs the trace; gives how long it took on the virtual clock.
  std::uint64_t Trace() {
    const std::uint64_t start = Net.Now();
    Runs.TraceRoute("far.test");
    return Net.Now() - start;
  }

  TIdSimNetwork Net; // first: the echo client takes its stack
  TIdIcmpClient Client;
  TLogWindow Window;
  TEchoRuns Runs{Client, Window};
};

bool SameLog(const QStringList &actual, const QStringList &expected) {
  if (actual == expected)
    return true;
  std::string report = "--- actual\n";
  for (const QString &line : actual)
    report += "|" + line.toStdString() + "|\n";
  report += "--- expected\n";
  for (const QString &line : expected)
    report += "|" + line.toStdString() + "|\n";
  ADD_FAILURE() << report;
  return false;
}

struct TTraceCase {
  const char *Name;
  std::function<void(TraceFixture &)> Setup;
  QStringList Lines; // after the first line, up to the last
  std::size_t EchoesSent;
  std::uint64_t TookMs;
};

void PrintTo(const TTraceCase &row, std::ostream *out) { *out << row.Name; }

class TraceInFlight : public testing::TestWithParam<TTraceCase> {};

TEST_P(TraceInFlight, LinesInHopOrderEachWhenFinal) {
  const TTraceCase &row = GetParam();
  TraceFixture f;
  row.Setup(f);
  const std::uint64_t took = f.Trace();
  EXPECT_TRUE(SameLog(f.Window.Log, QStringList{kBegin} + row.Lines + QStringList{QString()}));
  EXPECT_EQ(f.Net.Sent().size(), row.EchoesSent);
  // Hop n goes out with time-to-live n and sequence number n, in hop order,
  // TraceHopIntervalMs after hop n - 1.
  for (std::size_t k = 0; k < f.Net.Sent().size(); ++k) {
    const auto &sent = f.Net.Sent()[k];
    EXPECT_EQ(sent.Ttl, int(k + 1));
    EXPECT_EQ(std::uint8_t(sent.Bytes.at(6)) | std::uint8_t(sent.Bytes.at(7)) << 8, int(k + 1));
    if (k > 0) {
      EXPECT_EQ(sent.AtMs - f.Net.Sent()[k - 1].AtMs, std::uint64_t(TraceHopIntervalMs));
    }
  }
  EXPECT_EQ(took, row.TookMs);
}

QStringList HundredLinesToASilentHost() {
  QStringList lines{FromRouter(1, 1), FromRouter(2, 2)};
  for (int hop = 3; hop <= 100; ++hop)
    lines << Silent(hop);
  return lines << kEnd;
}

// Times: hop n leaves at 30 (n - 1) ms; a line is written once it and
// every line before it are final.
INSTANTIATE_TEST_SUITE_P(
    Paths, TraceInFlight,
    testing::Values(
        TTraceCase{"destination_at_hop_3_no_echo_after_its_answer",
                   [](TraceFixture &f) { f.Path(Routers(2)); },
                   {FromRouter(1, 1), FromRouter(2, 2), FromDestination(3), kEnd},
                   3,
                   60 + 9},
        // Hops 4 to 6 leave while the destination's answer to hop 3 is on
        // its way: they get no line, and nothing more goes out.
        TTraceCase{"slow_destination_answers_beyond_it_get_no_line",
                   [](TraceFixture &f) {
                     f.Path(Routers(2), {TIdSimNetwork::EchoReply, 100});
                   },
                   {FromRouter(1, 1), FromRouter(2, 2), FromDestination(3, 100), kEnd},
                   6,
                   60 + 100},
        // Hop 2's line waits for its deadline, 5000 ms after its own send;
        // hop 3's deadline comes 30 ms later and releases the rest.
        TTraceCase{"silent_routers",
                   [](TraceFixture &f) {
                     auto routers = Routers(4);
                     routers[1].Answer = TIdSimNetwork::Silent;
                     routers[2].Answer = TIdSimNetwork::Silent;
                     f.Path(routers);
                   },
                   {FromRouter(1, 1), Silent(2), Silent(3), FromRouter(4, 4), FromDestination(5), kEnd},
                   5,
                   60 + 5000},
        TTraceCase{"late_hop_2_arrives_after_hop_5",
                   [](TraceFixture &f) {
                     auto routers = Routers(5);
                     routers[1].DelayMs = 200;
                     f.Path(routers);
                   },
                   {FromRouter(1, 1), FromRouter(2, 200), FromRouter(3, 3), FromRouter(4, 4), FromRouter(5, 5),
                    FromDestination(6), kEnd},
                   6,
                   30 + 200},
        // The last hop leaves at 2970 ms and times out 5000 ms later.
        TTraceCase{"host_that_never_answers_100_lines",
                   [](TraceFixture &f) {
                     f.Path(Routers(2), {TIdSimNetwork::Silent, 1});
                   },
                   HundredLinesToASilentHost(), 100, 2970 + 5000},
        // Before hop 1's own answer: another program's echo reply, and a
        // router's message quoting a request of another identifier; after
        // it, the same answer again. Only the first real answer counts.
        TTraceCase{"duplicate_and_foreign_answers_passed_over",
                   [](TraceFixture &f) {
                     f.Path(Routers(1));
                     const auto client = IdParseDottedQuad("10.0.0.1").value();
                     f.Net.DeliverAfterNextSend(0, IdIcmpBuilders::EchoReply(IdParseDottedQuad("203.0.113.9").value(),
                                                                             client, 60, Request(7, 1)));
                     f.Net.DeliverAfterNextSend(0, IdIcmpBuilders::ErrorQuoting(
                                                       IdParseDottedQuad(Router(1).toStdString()).value(), client, 60,
                                                       11, 0, IdParseDottedQuad("203.0.113.9").value(), Request(7, 1)));
                     f.Net.AnswerAfterNextSend(3, IdIcmpBuilders::ErrorQuoting(
                                                      IdParseDottedQuad(Router(1).toStdString()).value(), client, 60,
                                                      11, 0, IdParseDottedQuad("203.0.113.9").value(), Request(0, 1)));
                   },
                   {FromRouter(1, 1), FromDestination(2), kEnd},
                   2,
                   30 + 9}),
    [](const testing::TestParamInfo<TTraceCase> &info) { return std::string(info.param.Name); });

class TraceRunTest : public testing::Test, public TraceFixture {};

// Cancel while hops 5 to 7 are in flight: hop 5, the hop under way, still
// gets its line, then the aborted line; hops 6 and 7 get none, and nothing
// more goes out.
TEST_F(TraceRunTest, CancelWritesTheHopUnderWayThenTheAbortedLine) {
  auto routers = Routers(8);
  routers[4].DelayMs = 100;
  Path(routers);
  std::size_t sentAtCancel = 0;
  Window.OnEvents = [&] {
    if (Net.Sent().size() == 7 && sentAtCancel == 0) {
      sentAtCancel = Net.Sent().size();
      Runs.RequestCancel();
    }
  };
  Trace();
  EXPECT_TRUE(SameLog(Window.Log, {kBegin, FromRouter(1, 1), FromRouter(2, 2), FromRouter(3, 3), FromRouter(4, 4),
                                   FromRouter(5, 100), kAborted, QString()}));
  EXPECT_EQ(Net.Sent().size(), sentAtCancel);
}

// Cancel with a silent hop under way: its line comes at its deadline.
TEST_F(TraceRunTest, CancelWaitsForASilentHopUnderWay) {
  auto routers = Routers(4);
  routers[1].Answer = TIdSimNetwork::Silent;
  Path(routers);
  Window.OnEvents = [&] {
    if (Net.Sent().size() == 3)
      Runs.RequestCancel();
  };
  EXPECT_EQ(Trace(), 30u + 5000u);
  EXPECT_TRUE(SameLog(Window.Log, {kBegin, FromRouter(1, 1), Silent(2), kAborted, QString()}));
  EXPECT_EQ(Net.Sent().size(), 3u);
}

// Four named routers whose names take a second each: the lookups overlap
// one another and the echoes, so the trace costs about one lookup more,
// not four.
TEST_F(TraceRunTest, NamesLookedUpSideBySide) {
  Path(Routers(3));
  Net.ReverseDelay(1000);
  const std::uint64_t took = Trace();
  EXPECT_TRUE(SameLog(
      Window.Log, {kBegin, FromRouter(1, 1), FromRouter(2, 2), FromRouter(3, 3), FromDestination(4), kEnd, QString()}));
  EXPECT_GE(took, 90u + 9u + 1000u);
  EXPECT_LT(took, 90u + 9u + 1000u + 100u);
}

// The reverse names of a run: one lookup per address, whatever its
// outcome, made again by the next run.
TEST_F(TraceRunTest, PingLooksItsHostUpOnce) {
  Net.AddRoute("203.0.113.9", {}, {TIdSimNetwork::EchoReply, 12});
  Net.AddRoute("203.0.113.8", {}, {TIdSimNetwork::EchoReply, 12});
  Net.ReverseDelay(1000);

  std::uint64_t start = Net.Now();
  Runs.Ping("203.0.113.9");
  // Four echoes one after the other, and one lookup.
  EXPECT_EQ(Net.Now() - start, 4u * 12u + 1000u);
  EXPECT_EQ(Window.Log.filter("(far.test)").size(), 4);

  Runs.Ping("203.0.113.9");
  Runs.Ping("203.0.113.8"); // no reverse name
  EXPECT_EQ(Window.Log.filter("(**Host Name Not Found**)").size(), 4);
  EXPECT_EQ(Net.ReverseLookups(), (std::vector<QString>{"203.0.113.9", "203.0.113.9", "203.0.113.8"}));
}

// A router that answers for several hops (a loop, or one that stands for
// the hops behind it) is looked up once; so is one whose lookup fails.
TEST_F(TraceRunTest, TraceLooksEachRouterUpOnce) {
  Net.AddRoute("203.0.113.9",
               {{Router(1), TIdSimNetwork::TimeExceeded, 1},
                {"10.9.9.9", TIdSimNetwork::TimeExceeded, 2},
                {Router(1), TIdSimNetwork::TimeExceeded, 3},
                {"10.9.9.9", TIdSimNetwork::Unreachable, 4}},
               {TIdSimNetwork::EchoReply, 9});
  Trace();
  EXPECT_TRUE(
      SameLog(Window.Log, {kBegin, FromRouter(1, 1), Reply(2, 2, "10.9.9.9", "**Host Name Not Found**"),
                           Reply(3, 3, Router(1), "r1.test"), Reply(4, 4, "10.9.9.9", "**Host Name Not Found**"),
                           FromDestination(5), kEnd, QString()}));
  EXPECT_EQ(Net.ReverseLookups(), (std::vector<QString>{Router(1), "10.9.9.9", "203.0.113.9"}));
}

} // namespace
