// The trace-route run through the real main window on a simulated network.

#include "GuiHarness.h"

#include "sockets/IdWinsockErrors.h"

#include <QSignalSpy>

using namespace ZdrGuiTest;

using TSetup = std::function<void(TWindowHarness &)>;
// Lets a data column carry a std::function, so each traceRoute row brings its own network setup,
// which runs on the harness before the window is shown.
Q_DECLARE_METATYPE(TSetup)

namespace {

QString Silent(int hop) { return Reply(hop, 5000, "0.0.0.0", "No Response"); }

// The start line for far.test. The rows whose name does not resolve, and the dotted-address row,
// expect their own start lines, which have no bracketed address.
const QString kBegin = QStringLiteral("---------- Beginning Trace Route for far.test [203.0.113.9] ----------");
const QString kEnd = QStringLiteral("---------- End of Trace Route for far.test ----------");
// Expected in place of kEnd when Cancel ends a trace. kErrors takes its place when the name cannot
// be resolved.
const QString kAborted = QStringLiteral("********** Trace Route Aborted by User **********");
const QString kErrors = QStringLiteral("---------- Trace Route Ended Due to Errors ----------");

// far.test, 203.0.113.9, behind the given routers, each with a name.
void FarHost(TWindowHarness &h, std::vector<TIdSimNetwork::THop> routers,
             TIdSimNetwork::TAnswer destination = TIdSimNetwork::EchoReply) {
  h.Net.AddHost("far.test", "203.0.113.9");
  h.Net.AddReverse("203.0.113.9", "far.test");
  // Router k, counting from 0, is named r(k+1).test, so the first router is r1.test, as FromRouter
  // expects.
  for (std::size_t k = 0; k < routers.size(); ++k)
    h.Net.AddReverse(routers[k].Address, QStringLiteral("r%1.test").arg(k + 1));
  // The names are added before routers is moved into the route, since it can no longer be read
  // after the move. The destination answers after 9 ms, the time FromDestination expects.
  h.Net.AddRoute("203.0.113.9", std::move(routers), {destination, 9});
}

std::vector<TIdSimNetwork::THop> Routers(int count) {
  std::vector<TIdSimNetwork::THop> routers;
  for (int k = 1; k <= count; ++k)
    routers.push_back({QStringLiteral("10.0.%1.254").arg(k), TIdSimNetwork::TimeExceeded, std::uint32_t(k)});
  return routers;
}

// Router k is hop k, its RTT is k ms, and its name comes from FarHost. So this line only matches
// routers built by Routers and named by FarHost.
QString FromRouter(int k) {
  return Reply(k, std::uint32_t(k), QStringLiteral("10.0.%1.254").arg(k), QStringLiteral("r%1.test").arg(k));
}

// 9 ms is the delay FarHost gives the destination's answer. hop is the destination's place in the
// route, one past the last router.
QString FromDestination(int hop) { return Reply(hop, 9, "203.0.113.9", "far.test"); }

void PressCancel(TWindowHarness &h) { h.Button("btnCancel")->click(); }

} // namespace

class TTraceRouteTest : public QObject {
  Q_OBJECT

private slots:
  void traceRoute_data();
  void traceRoute();
  void pingAfterTraceCountsOnlyItsEchoes();
  void traceAfterAnotherRun_data();
  void traceAfterAnotherRun();
  void closeDuringTrace();
};

void TTraceRouteTest::traceRoute_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<TSetup>("setup");
  QTest::addColumn<QStringList>("expected");

  // With no routers, hop 1 (time-to-live 1) already reaches the destination, and its reply ends
  // the trace.
  QTest::newRow("destination on the local network")
      << "far.test" << TSetup([](TWindowHarness &h) { FarHost(h, {}); })
      << QStringList{kBegin, "Reply #1: RTT = 9ms  Bytes = 32  From = 203.0.113.9 (far.test)",
                     "---------- End of Trace Route for far.test ----------", ""};

  QTest::newRow("three hops") << "far.test" << TSetup([](TWindowHarness &h) { FarHost(h, Routers(2)); })
                              << QStringList{kBegin, FromRouter(1), FromRouter(2), FromDestination(3), kEnd, ""};

  // Routers 2 and 3 (indexes 1 and 2) stay silent, so hops 2 and 3 are written as Silent lines.
  // Router 4, and the destination at hop 5, still answer.
  QTest::newRow("silent routers: the trace goes on") << "far.test" << TSetup([](TWindowHarness &h) {
    auto routers = Routers(4);
    routers[1].Answer = TIdSimNetwork::Silent;
    routers[2].Answer = TIdSimNetwork::Silent;
    FarHost(h, routers);
  }) << QStringList{kBegin, FromRouter(1), Silent(2), Silent(3), FromRouter(4), FromDestination(5), kEnd, ""};

  // Router 2 answers Unreachable, yet the line expected for hop 2 is the one a Time Exceeded reply
  // gives.
  QTest::newRow("unreachable from a router: written, the trace goes on") << "far.test" << TSetup([](TWindowHarness &h) {
    auto routers = Routers(3);
    routers[1].Answer = TIdSimNetwork::Unreachable;
    FarHost(h, routers);
  }) << QStringList{kBegin, FromRouter(1), FromRouter(2), FromRouter(3), FromDestination(4), kEnd, ""};

  // With the destination silent, hops 3 to 100 each write a Silent line, 98 in all. The trace
  // still closes with the normal end line, not kErrors.
  QStringList neverAnswers{kBegin, FromRouter(1), FromRouter(2)};
  for (int hop = 3; hop <= 100; ++hop)
    neverAnswers << Silent(hop);
  neverAnswers << kEnd << "";
  QTest::newRow("destination never answers: 100 hops")
      << "far.test" << TSetup([](TWindowHarness &h) { FarHost(h, Routers(2), TIdSimNetwork::Silent); }) << neverAnswers;

  // Cancel is pressed while hop 5 is out. Hop 5's reply is still written, then the abort line
  // replaces the end line, and no later hop is written.
  QTest::newRow("Cancel during hop 5") << "far.test" << TSetup([](TWindowHarness &h) {
    FarHost(h, Routers(8));
    h.During(5, [&h] { PressCancel(h); });
  }) << QStringList{kBegin, FromRouter(1), FromRouter(2), FromRouter(3), FromRouter(4), FromRouter(5), kAborted, ""};

  // Hop 3 reaches the destination, so the trace ends normally although Cancel was pressed during
  // it. traceRoute then checks that this late Cancel does not cut the next ping short.
  QTest::newRow("Cancel during the hop that reaches the destination is not seen")
      << "far.test" << TSetup([](TWindowHarness &h) {
           FarHost(h, Routers(2));
           h.During(3, [&h] { PressCancel(h); });
         })
      << QStringList{kBegin, FromRouter(1), FromRouter(2), FromDestination(3), kEnd, ""};

  // No host is added, so the lookup fails with 11001, and the start line has no bracketed address.
  QTest::newRow("name that does not resolve (11001)")
      << "nowhere.test" << TSetup([](TWindowHarness &) {})
      << QStringList{"---------- Beginning Trace Route for nowhere.test  ----------",
                     "Socket Error during Trace Route operation: Socket Error # 11001", "Host not found.", kErrors, ""};

  // FailHost makes the lookup fail with WSANO_DATA. That writes "**Host Not Found**" instead of
  // the two socket error lines that 11001 gives.
  QTest::newRow("name without an address (11004)")
      << "noaddress.test" << TSetup([](TWindowHarness &h) { h.Net.FailHost("noaddress.test", IdWinsock::WSANO_DATA); })
      << QStringList{"---------- Beginning Trace Route for noaddress.test  ----------", "**Host Not Found**", kErrors,
                     ""};

  // A redirect is no answer: the router's own message about hop 2 still comes.
  QTest::newRow("redirect at hop 2") << "far.test" << TSetup([](TWindowHarness &h) {
    FarHost(h, Routers(3));
    // The script's first entry is empty, so nothing extra comes during hop 1. During hop 2 an
    // extra datagram is delivered, and the log still shows router 2's own line for hop 2.
    h.Script({{}, {EchoReplyFrom("10.0.0.253", 2, 5), 1}});
  }) << QStringList{kBegin, FromRouter(1), FromRouter(2), FromRouter(3), FromDestination(4), kEnd, ""};

  // A dotted address is echoed as typed, with no bracketed address. The replies still name
  // far.test, from the reverse entry FarHost adds.
  QTest::newRow("dotted address") << "203.0.113.9" << TSetup([](TWindowHarness &h) { FarHost(h, Routers(1)); })
                                  << QStringList{"---------- Beginning Trace Route for 203.0.113.9  ----------",
                                                 FromRouter(1), FromDestination(2),
                                                 "---------- End of Trace Route for 203.0.113.9 ----------", ""};
}

// setup runs before Show, so names, routes and any During or Script hooks are in place before the
// window starts a run.
void TTraceRouteTest::traceRoute() {
  QFETCH(QString, address);
  QFETCH(TSetup, setup);
  QFETCH(QStringList, expected);

  TWindowHarness h;
  setup(h);
  QVERIFY(h.Show());
  h.TraceRoute(address);

  QVERIFY(SameLog(h.Log(), expected));
  // The history holds the typed address exactly once, even in the rows whose name did not resolve.
  QCOMPARE(h.History(), QStringList{address});
  QVERIFY(h.Button("btnTraceRoute")->isEnabled());
  QVERIFY(!h.Button("btnCancel")->isVisible());
  // Hop n goes out with time-to-live n and sequence number n.
  for (std::size_t k = 0; k < h.Net.Sent().size(); ++k) {
    const auto &sent = h.Net.Sent()[k];
    QCOMPARE(sent.Ttl, int(k + 1));
    // The sequence number is read low byte first from bytes 6 and 7: hop 3 gives 3 | 0 << 8 = 3.
    // Since << binds tighter than |, only byte 7 is shifted.
    QCOMPARE(std::uint8_t(sent.Bytes.at(6)) | std::uint8_t(sent.Bytes.at(7)) << 8, int(k + 1));
  }

  // Whatever ended the trace, Cancel is clear again: a ping afterwards
  // sends all its echoes (a Cancel the trace did not see comes too late).
  QTest::qWait(10);
  // Counting from here leaves out the trace's own echoes. Fewer than 4 new ones would mean a
  // Cancel left over from the trace cut the ping short.
  const int sentBefore = h.EchoesSent();
  h.Ping("127.0.0.1");
  QCOMPARE(h.EchoesSent() - sentBefore, 4);
}

// Only the lines after the trace are compared. The ping must number its replies 1 to 4 and count 4
// sent and 4 received, none of the trace's hops.
void TTraceRouteTest::pingAfterTraceCountsOnlyItsEchoes() {
  TWindowHarness h;
  FarHost(h, Routers(5));
  QVERIFY(h.Show());
  h.TraceRoute("far.test");
  const int traced = h.Log().size();
  h.Ping("far.test");

  QVERIFY(SameLog(h.Log().mid(traced),
                  QStringList{"---------- Beginning Ping for far.test [203.0.113.9] ----------", FromDestination(1),
                              FromDestination(2), FromDestination(3), FromDestination(4), "",
                              "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                              "Approximate Round Trip Times (in milliseconds): Min = 9ms, Max = 9ms, Avg = 9ms",
                              "---------- End of Ping for far.test ----------", ""}));
}

// A trace right after another run, the window staying active, walks every
// hop: what the run before it reached ends nothing of the trace.
void TTraceRouteTest::traceAfterAnotherRun_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("address");
  QTest::newRow("after a ping that reached its target") << "btnPing"
                                                        << "far.test";
  QTest::newRow("after a ping of another host") << "btnPing"
                                                << "near.test";
  QTest::newRow("after a trace that reached its target") << "btnTraceRoute"
                                                         << "near.test";
}

// near.test has a direct route answering in 1 ms and no reverse name. The first run goes to the
// row's address, and the trace after it must still walk hops 1 to 4.
void TTraceRouteTest::traceAfterAnotherRun() {
  QFETCH(QString, button);
  QFETCH(QString, address);
  TWindowHarness h;
  FarHost(h, Routers(3));
  h.Net.AddHost("near.test", "192.0.2.7");
  h.Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 1});
  QVERIFY(h.Show());
  h.Run(qPrintable(button), address);
  // Lines written by the first run are skipped, so only the trace's own lines are compared.
  const int before = h.Log().size();
  h.TraceRoute("far.test");

  QVERIFY(SameLog(h.Log().mid(before),
                  QStringList{kBegin, FromRouter(1), FromRouter(2), FromRouter(3), FromDestination(4), kEnd, ""}));
}

// Closed while hops are in flight: the shutting-down lines come after the
// lines written so far, the trace goes on to its end, then the program ends.
void TTraceRouteTest::closeDuringTrace() {
  TWindowHarness h;
  FarHost(h, Routers(5));
  QVERIFY(h.Show());
  // The spy is set up before the run, so it counts QuitRequested whenever the close leads to it.
  QSignalSpy quit(h.Window.get(), &TfrmMainForm::QuitRequested);
  // Closing during hop 3 puts the shutdown lines right after router 3's line. Hops 4 to 6 still go
  // out and are written after them.
  h.During(3, [&h] { h.Window->close(); });
  h.TraceRoute("far.test");

  const QStringList expected{
      kBegin, FromRouter(1), FromRouter(2), FromRouter(3),      "",   "", "*** Please Wait...Shutting Down ***",
      "",     FromRouter(4), FromRouter(5), FromDestination(6), kEnd, ""};
  QVERIFY(SameLog(h.Log(), expected));
  // QTRY_COMPARE keeps the event loop turning until the quit request comes, since it may come only
  // after TraceRoute has returned.
  QTRY_COMPARE(quit.count(), 1);
  QVERIFY(!h.Window->isVisible());
}

QTEST_MAIN(TTraceRouteTest)
#include "TraceRouteTest.moc"
