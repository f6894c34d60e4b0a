// The echo runs against a window that only records what it is asked, on
// the simulated network: the order of the window's states and the lines,
// what counts as received, and the error lines.

#include "runs/EchoRuns.h"
#include "icmp/IdReplyStatus.h"
#include "runs/EchoRunWindow.h"
#include "sim/IdIcmpBuilders.h"
#include "sim/IdSimNetwork.h"
#include "sockets/IdWinsockErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QByteArray kPayload = QByteArrayLiteral("12345678901234567890123456789012");

// Every call of the run, in order; a batch of lines as "lines:" and the
// lines joined by "|".
class TRecordingWindow : public TEchoRunWindow {
public:
  void EnterBusyState() override { Calls.push_back("busy"); }
  void EnterIdleState() override { Calls.push_back("idle"); }
  void UpdateAddressHistory() override { Calls.push_back("history"); }
  void ProcessPendingEvents() override {
    Calls.push_back("events");
    if (OnEvents)
      OnEvents();
  }
  void AppendRunLog(const QStringList &lines) override {
    Calls.push_back("lines:" + lines.join(QLatin1Char('|')).toStdString());
  }

  std::vector<std::string> Calls;
  std::function<void()> OnEvents;
};

QByteArray Request(std::uint16_t sequence) {
  const auto bytes = TIdIcmpEchoRequest::Build(0, sequence, 0, kPayload.toStdString()).Bytes();
  return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

std::uint32_t Address(const char *dotted) { return IdParseDottedQuad(dotted).value(); }

class EchoRunsTest : public testing::Test {
protected:
  EchoRunsTest() {
    Net.AddHost("example.test", "192.0.2.7");
    Net.AddReverse("192.0.2.7", "example.test");
    Net.AddReverse("10.0.0.254", "gw.example.test");
  }

  // Answers to the next echoes, one per echo; an empty datagram is lost.
  void Script(std::vector<std::pair<QByteArray, std::uint32_t>> answers) {
    FScript = std::move(answers);
    Net.OnSend = [this](const TIdSimNetwork::TSent &) {
      if (FNext < FScript.size() && !FScript[FNext].first.isEmpty())
        Net.AnswerAfterNextSend(FScript[FNext].second, FScript[FNext].first);
      ++FNext;
    };
    // The first answer goes with the first send.
    if (!FScript.empty() && !FScript[0].first.isEmpty())
      Net.AnswerAfterNextSend(FScript[0].second, FScript[0].first);
    FNext = 1;
  }

  TIdSimNetwork Net; // first: the echo client takes its stack
  TIdIcmpClient Client;
  TRecordingWindow Window;
  TEchoRuns Runs{Client, Window};

private:
  std::vector<std::pair<QByteArray, std::uint32_t>> FScript;
  std::size_t FNext = 0;
};

std::string Reply(int echo, int rtt, const char *from, const char *name) {
  return "lines:Reply #" + std::to_string(echo) + ": RTT = " + std::to_string(rtt) + "ms  Bytes = 32  From = " + from +
         " (" + name + ")";
}

// The window is busy for the echo loop alone, processes events after every
// echo, and gets the closing lines together, once it is idle again.
TEST_F(EchoRunsTest, PingAsksTheWindowInOrder) {
  Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
  Runs.Ping("example.test");
  const std::vector<std::string> expected{
      "lines:---------- Beginning Ping for example.test [192.0.2.7] ----------",
      "history",
      "busy",
      Reply(1, 12, "192.0.2.7", "example.test"),
      "events",
      Reply(2, 12, "192.0.2.7", "example.test"),
      "events",
      Reply(3, 12, "192.0.2.7", "example.test"),
      "events",
      Reply(4, 12, "192.0.2.7", "example.test"),
      "events",
      "idle",
      "lines:|Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)|Approximate Round Trip Times (in milliseconds): "
      "Min = 12ms, Max = 12ms, Avg = 12ms|---------- End of Ping for example.test ----------|",
  };
  EXPECT_EQ(Window.Calls, expected);
}

// An echo reply, a router's unreachable and its time exceeded all count as
// received; only the echo that timed out does not.
TEST_F(EchoRunsTest, EveryAnswerButATimeOutCountsAsReceived) {
  Script({{IdIcmpBuilders::EchoReply(Address("192.0.2.7"), Address("10.0.0.1"), 60, Request(100)), 3},
          {QByteArray(), 0},
          {IdIcmpBuilders::ErrorQuoting(Address("10.0.0.254"), Address("10.0.0.1"), 60, 3, 1, Address("192.0.2.7"),
                                        Request(100)),
           5},
          {IdIcmpBuilders::ErrorQuoting(Address("10.0.0.254"), Address("10.0.0.1"), 60, 11, 0, Address("192.0.2.7"),
                                        Request(100)),
           7}});
  Runs.Ping("example.test");
  ASSERT_GE(Window.Calls.size(), 2u);
  EXPECT_EQ(Window.Calls[Window.Calls.size() - 2], "idle");
  EXPECT_EQ(Window.Calls.back(),
            "lines:|Packets: Sent = 4, Received = 3, Lost = 1 (25% loss)|Approximate Round Trip Times (in "
            "milliseconds): Min = 3ms, Max = 7ms, Avg = 5ms|---------- End of Ping for example.test ----------|");
  EXPECT_NE(std::find(Window.Calls.begin(), Window.Calls.end(), Reply(2, 5000, "0.0.0.0", "No Response")),
            Window.Calls.end());
}

// Cancel seen at the loop test after the echo under way: that echo's line
// comes, no further echo goes out.
TEST_F(EchoRunsTest, CancelDuringTheSecondEcho) {
  Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
  int passes = 0;
  Window.OnEvents = [&] {
    if (++passes == 2)
      Runs.RequestCancel();
  };
  Runs.Ping("example.test");
  EXPECT_EQ(Net.Sent().size(), 2u);
  const std::vector<std::string> tail(Window.Calls.end() - 4, Window.Calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{Reply(2, 12, "192.0.2.7", "example.test"), "events", "idle",
                                            "lines:********** Ping Aborted by User **********|"}));
}

// The calls with each run of "events" in a row as one: a trace processes
// events after every wait, and waits as often as its echoes come and go.
std::vector<std::string> EventsOnce(const std::vector<std::string> &calls) {
  std::vector<std::string> collapsed;
  for (const std::string &call : calls)
    if (call != "events" || collapsed.empty() || collapsed.back() != "events")
      collapsed.push_back(call);
  return collapsed;
}

// The destination's answer ends the trace before events are processed.
TEST_F(EchoRunsTest, TraceRouteEndsAtTheDestination) {
  Net.AddRoute("192.0.2.7", {{"10.0.0.254", TIdSimNetwork::TimeExceeded, 2}}, {TIdSimNetwork::EchoReply, 9});
  Runs.TraceRoute("example.test");
  const std::vector<std::string> expected{
      "lines:---------- Beginning Trace Route for example.test [192.0.2.7] ----------",
      "history",
      "busy",
      Reply(1, 2, "10.0.0.254", "gw.example.test"),
      "events",
      Reply(2, 9, "192.0.2.7", "example.test"),
      "idle",
      "lines:---------- End of Trace Route for example.test ----------|",
  };
  EXPECT_EQ(EventsOnce(Window.Calls), expected);
}

// An error ends the run: idle first, then the lines written before it and
// the error lines, together.
TEST_F(EchoRunsTest, ErrorLinesFollowTheIdleState) {
  Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 1});
  Net.ResolveDelay(1500000000); // two echoes' times no longer add up in 32 bits
  Runs.Ping("example.test");
  ASSERT_GE(Window.Calls.size(), 2u);
  EXPECT_EQ(Window.Calls[Window.Calls.size() - 2], "idle");
  EXPECT_EQ(Window.Calls.back(), "lines:|Error during PING operation: Integer overflow in the sum of the round-trip "
                                 "times|---------- Ping Ended Due to Errors ----------|");
}

// A trace right after another run walks every hop: what the run before it
// reached ends nothing of the trace.
struct TEarlierRun {
  const char *Name;
  void (TEchoRuns::*Run)(const QString &target);
  const char *Target;
};

void PrintTo(const TEarlierRun &row, std::ostream *out) { *out << row.Name; }

class TraceAfterAnotherRunTest : public EchoRunsTest, public testing::WithParamInterface<TEarlierRun> {};

TEST_P(TraceAfterAnotherRunTest, WalksEveryHop) {
  Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
  Net.AddHost("far.test", "203.0.113.9");
  Net.AddReverse("203.0.113.9", "far.test");
  Net.AddReverse("10.0.1.254", "gw1.example.test");
  Net.AddRoute("203.0.113.9",
               {{"10.0.0.254", TIdSimNetwork::TimeExceeded, 2}, {"10.0.1.254", TIdSimNetwork::TimeExceeded, 3}},
               {TIdSimNetwork::EchoReply, 9});
  (Runs.*GetParam().Run)(QString::fromLatin1(GetParam().Target));
  const std::size_t before = Window.Calls.size();
  Runs.TraceRoute("far.test");

  std::vector<std::string> replies;
  for (std::size_t k = before; k < Window.Calls.size(); ++k)
    if (Window.Calls[k].rfind("lines:Reply", 0) == 0)
      replies.push_back(Window.Calls[k]);
  const std::vector<std::string> expected{Reply(1, 2, "10.0.0.254", "gw.example.test"),
                                          Reply(2, 3, "10.0.1.254", "gw1.example.test"),
                                          Reply(3, 9, "203.0.113.9", "far.test")};
  EXPECT_EQ(replies, expected);
  EXPECT_EQ(Window.Calls.back(), "lines:---------- End of Trace Route for far.test ----------|");
}

INSTANTIATE_TEST_SUITE_P(EarlierRuns, TraceAfterAnotherRunTest,
                         testing::Values(TEarlierRun{"ping_that_reached_its_target", &TEchoRuns::Ping, "example.test"},
                                         TEarlierRun{"ping_of_the_same_host", &TEchoRuns::Ping, "far.test"},
                                         TEarlierRun{"trace_that_reached_its_target", &TEchoRuns::TraceRoute,
                                                     "example.test"}),
                         [](const testing::TestParamInfo<TEarlierRun> &info) { return std::string(info.param.Name); });

TEST_F(EchoRunsTest, NameWithoutAddressEndsTheTraceAtItsFirstHop) {
  Net.FailHost("noaddress.test", IdWinsock::WSANO_DATA);
  Runs.TraceRoute("noaddress.test");
  const std::vector<std::string> expected{
      "lines:---------- Beginning Trace Route for noaddress.test  ----------",           "history", "busy", "idle",
      "lines:**Host Not Found**|---------- Trace Route Ended Due to Errors ----------|",
  };
  EXPECT_EQ(Window.Calls, expected);
}

// The first error line for each kind of error.
struct TFailureCase {
  const char *Name;
  std::function<void()> Raise;
  TRunOperation Operation;
  QString Expected;
};

void PrintTo(const TFailureCase &row, std::ostream *out) { *out << row.Name; }

class RunFailureLineTest : public testing::TestWithParam<TFailureCase> {};

TEST_P(RunFailureLineTest, NamesTheError) {
  const TFailureCase &row = GetParam();
  std::exception_ptr error;
  try {
    row.Raise();
  } catch (...) {
    error = std::current_exception();
  }
  ASSERT_TRUE(error);
  EXPECT_EQ(RunFailureLine(row.Operation, error).toStdString(), row.Expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RunFailureLineTest,
    testing::Values(TFailureCase{"name_without_address", [] { IdWinsock::RaiseSocketError(IdWinsock::WSANO_DATA); },
                                 TRunOperation::Ping, "**Host Not Found**"},
                    TFailureCase{"name_not_found", [] { IdWinsock::RaiseSocketError(IdWinsock::WSAHOST_NOT_FOUND); },
                                 TRunOperation::Ping,
                                 "Socket Error during PING operation: Socket Error # 11001\r\nHost not found."},
                    TFailureCase{"socket_error_in_a_trace", [] { IdWinsock::RaiseSocketError(IdWinsock::WSAEACCES); },
                                 TRunOperation::TraceRoute,
                                 "Socket Error during Trace Route operation: Socket Error # 10013\r\nAccess denied."},
                    TFailureCase{"echo_client_error",
                                 [] { throw EIdIcmpException(QStringLiteral("Not enough bytes received")); },
                                 TRunOperation::Ping, "Error during PING operation: Not enough bytes received"},
                    TFailureCase{"standard_error", [] { throw std::overflow_error("Integer overflow"); },
                                 TRunOperation::TraceRoute, "Error during Trace Route operation: Integer overflow"},
                    TFailureCase{"anything_else", [] { throw 42; }, TRunOperation::Ping,
                                 "Error during PING operation: unknown error"}),
    [](const testing::TestParamInfo<TFailureCase> &info) { return std::string(info.param.Name); });

} // namespace
