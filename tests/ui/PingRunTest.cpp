// The ping run through the real main window on a simulated network.

#include "PingScenarios.h"

#include "sockets/IdWinsockErrors.h"

#include <QApplication>
#include <QSignalSpy>

using namespace ZdrGuiTest;

// Qt Test runs each private slot as one test, and a slot with a matching _data slot once per row
// that the _data slot adds, reading the row's columns back through QFETCH.
class TPingRunTest : public QObject {
  Q_OBJECT

private slots:
  void pingRun_data();
  void pingRun();
  void blankAddress_data();
  void blankAddress();
  void enterInAddressBoxStartsPing();
  void duringRun_data();
  void duringRun();
  void activationDuringRun();
  void secondPingNumbersFromOne();
};

// Each row gives the typed address, a setup that builds the simulated network for it, and the
// whole run log expected, trailing empty line included.
void TPingRunTest::pingRun_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<TSetup>("setup");
  QTest::addColumn<QStringList>("expected");

  // A host that answers every echo after 12 ms gives four replies numbered from 1, then the
  // statistics: Min, Max and Avg are all 12 and the loss is 0%.
  QTest::newRow("host answers every echo")
      << "example.test" << TSetup([](TWindowHarness &h) { ExampleHost(h); })
      << QStringList{"---------- Beginning Ping for example.test [192.0.2.7] ----------",
                     "Reply #1: RTT = 12ms  Bytes = 32  From = 192.0.2.7 (example.test)",
                     "Reply #2: RTT = 12ms  Bytes = 32  From = 192.0.2.7 (example.test)",
                     "Reply #3: RTT = 12ms  Bytes = 32  From = 192.0.2.7 (example.test)",
                     "Reply #4: RTT = 12ms  Bytes = 32  From = 192.0.2.7 (example.test)",
                     "",
                     "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 12ms, Max = 12ms, Avg = 12ms",
                     "---------- End of Ping for example.test ----------",
                     ""};

  // An empty script leaves every echo unanswered, so each one is logged as a 5000 ms time-out from
  // 0.0.0.0. With nothing received, the Round Trip Times line is left out entirely.
  QTest::newRow("host never answers") << "example.test" << AnswersAfter({})
                                      << QStringList{kBegin,
                                                     Timeout(1),
                                                     Timeout(2),
                                                     Timeout(3),
                                                     Timeout(4),
                                                     "",
                                                     "Packets: Sent = 4, Received = 0, Lost = 4 (100% loss)",
                                                     kEnd,
                                                     ""};

  // Averages round half to even, and only received echoes count: (1 + 2) / 2 = 1.5 gives 2. This
  // row and the next two cover both directions of rounding.
  QTest::newRow("two of four answered, 1 and 2 ms: half of 3 rounds to even 2")
      << "example.test" << AnswersAfter({1, -1, 2, -1})
      << QStringList{kBegin,
                     FromExample(1, 1),
                     Timeout(2),
                     FromExample(3, 2),
                     Timeout(4),
                     "",
                     "Packets: Sent = 4, Received = 2, Lost = 2 (50% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 1ms, Max = 2ms, Avg = 2ms",
                     kEnd,
                     ""};

  // (2 + 2 + 3 + 3) / 4 = 2.5, and half to even gives 2, not 3.
  QTest::newRow("2, 2, 3, 3 ms: average 2.5 rounds to 2")
      << "example.test" << AnswersAfter({2, 2, 3, 3})
      << QStringList{kBegin,
                     FromExample(1, 2),
                     FromExample(2, 2),
                     FromExample(3, 3),
                     FromExample(4, 3),
                     "",
                     "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 2ms, Max = 3ms, Avg = 2ms",
                     kEnd,
                     ""};

  // (3 + 4 + 3 + 4) / 4 = 3.5, and half to even gives 4.
  QTest::newRow("3, 3, 4, 4 ms: average 3.5 rounds to 4")
      << "example.test" << AnswersAfter({3, 4, 3, 4})
      << QStringList{kBegin,
                     FromExample(1, 3),
                     FromExample(2, 4),
                     FromExample(3, 3),
                     FromExample(4, 4),
                     "",
                     "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 3ms, Max = 4ms, Avg = 4ms",
                     kEnd,
                     ""};

  // Loss is lost over sent as a percentage: 3 of 4 gives 75%. The statistics come from the single
  // reply, so Min, Max and Avg are all 9.
  QTest::newRow("one of four answered: 75% loss")
      << "example.test" << AnswersAfter({-1, -1, -1, 9})
      << QStringList{kBegin,
                     Timeout(1),
                     Timeout(2),
                     Timeout(3),
                     FromExample(4, 9),
                     "",
                     "Packets: Sent = 4, Received = 1, Lost = 3 (75% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 9ms, Max = 9ms, Avg = 9ms",
                     kEnd,
                     ""};

  QTest::newRow("a router's unreachable counts as received")
      << "example.test" << TSetup([](TWindowHarness &h) {
           h.Net.AddHost("example.test", "192.0.2.7");
           h.Net.AddReverse("10.0.0.254", "gw.example.test");
           const QByteArray unreachable = UnreachableFrom("10.0.0.254", "192.0.2.7", 100);
           // The empty third entry makes echo 3 time out. The other three are counted with their
           // scripted delays, so Min 4, Max 6, and Avg (4 + 6 + 5) / 3 = 5.
           h.Script({{unreachable, 4}, {unreachable, 6}, {}, {unreachable, 5}});
         })
      << QStringList{kBegin,
                     Reply(1, 4, "10.0.0.254", "gw.example.test"),
                     Reply(2, 6, "10.0.0.254", "gw.example.test"),
                     Timeout(3),
                     Reply(4, 5, "10.0.0.254", "gw.example.test"),
                     "",
                     "Packets: Sent = 4, Received = 3, Lost = 1 (25% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 4ms, Max = 6ms, Avg = 5ms",
                     kEnd,
                     ""};

  QTest::newRow("reverse lookup failing")
      << "example.test" << TSetup([](TWindowHarness &h) {
           h.Net.AddHost("example.test", "192.0.2.7");
           h.Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 3});
         })
      << QStringList{kBegin,
                     Reply(1, 3, "192.0.2.7", "**Host Name Not Found**"),
                     Reply(2, 3, "192.0.2.7", "**Host Name Not Found**"),
                     Reply(3, 3, "192.0.2.7", "**Host Name Not Found**"),
                     Reply(4, 3, "192.0.2.7", "**Host Name Not Found**"),
                     "",
                     "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 3ms, Max = 3ms, Avg = 3ms",
                     kEnd,
                     ""};

  // A typed dotted address gets no bracketed address in the Beginning line, so two blanks stand
  // before the dashes. Replies still carry the reverse name.
  QTest::newRow("dotted address: no bracket, two blanks")
      << "192.0.2.7" << TSetup([](TWindowHarness &h) { ExampleHost(h, 1); })
      << QStringList{"---------- Beginning Ping for 192.0.2.7  ----------",
                     FromExample(1, 1),
                     FromExample(2, 1),
                     FromExample(3, 1),
                     FromExample(4, 1),
                     "",
                     "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 1ms, Max = 1ms, Avg = 1ms",
                     "---------- End of Ping for 192.0.2.7 ----------",
                     ""};

  QTest::newRow("localhost in small letters")
      << "localhost" << TSetup([](TWindowHarness &h) {
           h.Net.AddReverse("127.0.0.1", "localhost");
           h.Net.AddRoute("127.0.0.1", {}, {TIdSimNetwork::EchoReply, 0});
         })
      << QStringList{"---------- Beginning Ping for localhost [127.0.0.1] ----------",
                     Reply(1, 0, "127.0.0.1", "localhost"),
                     Reply(2, 0, "127.0.0.1", "localhost"),
                     Reply(3, 0, "127.0.0.1", "localhost"),
                     Reply(4, 0, "127.0.0.1", "localhost"),
                     "",
                     "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 0ms, Max = 0ms, Avg = 0ms",
                     "---------- End of Ping for localhost ----------",
                     ""};

  // No hosts at all: the failed lookup is logged as socket error 11001 with its message, then the
  // error trailer. No statistics are written.
  QTest::newRow("name that does not resolve (11001)")
      << "nowhere.test" << TSetup([](TWindowHarness &) {})
      << QStringList{"---------- Beginning Ping for nowhere.test  ----------",
                     "Socket Error during PING operation: Socket Error # 11001", "Host not found.", kErrors, ""};

  // WSANO_DATA gives a single "**Host Not Found**" line, not the Socket Error pair that 11001 gets
  // in the row above.
  QTest::newRow("name without an address (11004)")
      << "noaddress.test" << TSetup([](TWindowHarness &h) { h.Net.FailHost("noaddress.test", IdWinsock::WSANO_DATA); })
      << QStringList{"---------- Beginning Ping for noaddress.test  ----------", "**Host Not Found**", kErrors, ""};

  // The Beginning line comes before the failure, so the address is resolved before the socket is
  // opened.
  QTest::newRow("no right to a raw socket (10013)") << "example.test" << TSetup([](TWindowHarness &h) {
    ExampleHost(h);
    h.Net.Fail(TIdSimNetwork::TCall::Open, IdWinsock::WSAEACCES);
  }) << QStringList{kBegin, "Socket Error during PING operation: Socket Error # 10013", "Access denied.", kErrors, ""};

  // The two echoes before the failing send are logged as normal replies. The error then ends the
  // run without statistics.
  QTest::newRow("send fails on the third echo")
      << "example.test" << TSetup([](TWindowHarness &h) {
           ExampleHost(h, 2);
           h.Net.Fail(TIdSimNetwork::TCall::Send, IdWinsock::WSAENETUNREACH, 1, 2);
         })
      << QStringList{kBegin,
                     FromExample(1, 2),
                     FromExample(2, 2),
                     "Socket Error during PING operation: Socket Error # 10051",
                     "Network is unreachable.",
                     kErrors,
                     ""};

  // A redirect is no answer: the second echo's own reply still comes.
  QTest::newRow("redirect during the second echo")
      << "example.test" << TSetup([](TWindowHarness &h) {
           ExampleHost(h, 8);
           // The first empty entry leaves echo 1 to the route alone. The stray packet on echo 2
           // arrives after 1 ms, yet the logged time stays 8 ms.
           h.Script({{}, {EchoReplyFrom("10.0.0.254", 100, 5), 1}});
         })
      << QStringList{kBegin,
                     FromExample(1, 8),
                     FromExample(2, 8),
                     FromExample(3, 8),
                     FromExample(4, 8),
                     "",
                     "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 8ms, Max = 8ms, Avg = 8ms",
                     kEnd,
                     ""};

  // Every echo costs a forward lookup of 1.5e9 ms: two of them no longer
  // add up in 32 bits.
  QTest::newRow("sum of round-trip times overflows")
      << "example.test" << TSetup([](TWindowHarness &h) {
           ExampleHost(h, 1);
           // The lookup delay is counted in each reply's time: 1500000000 + 1 ms route delay =
           // 1500000001.
           h.Net.ResolveDelay(1500000000);
         })
      << QStringList{kBegin,
                     FromExample(1, 1500000001),
                     FromExample(2, 1500000001),
                     FromExample(3, 1500000001),
                     FromExample(4, 1500000001),
                     "",
                     "Error during PING operation: Integer overflow in the sum of the round-trip times",
                     kErrors,
                     ""};
}

// Runs one row, then checks that the window is back in its idle state and checks the echoes that
// went out.
void TPingRunTest::pingRun() {
  QFETCH(QString, address);
  QFETCH(TSetup, setup);
  QFETCH(QStringList, expected);

  TWindowHarness h;
  // The network has to be scripted before the window is shown and the ping starts.
  setup(h);
  QVERIFY(h.Show());
  h.Ping(address);

  // The address typed is added to the history once, whatever the outcome of the run.
  QVERIFY(SameLog(h.Log(), expected));
  QVERIFY(h.MessageBoxes.isEmpty());
  // The address box keeps the text that was typed, even after an error.
  QCOMPARE(h.History(), QStringList{address});
  QCOMPARE(h.Address()->currentText(), address);
  // Idle again, whatever ended the run.
  QVERIFY(h.Button("btnPing")->isEnabled());
  QVERIFY(h.Button("btnTraceRoute")->isEnabled());
  QVERIFY(!h.Button("btnCancel")->isVisible());
  QVERIFY(h.Address()->isEnabled());
  // Echoes go out with time-to-live 100 and sequence number 100.
  for (const auto &sent : h.Net.Sent()) {
    QCOMPARE(sent.Ttl, 100);
    // Bytes 6 and 7 of an ICMP echo header hold the sequence number. The low byte comes first
    // here.
    QCOMPARE(sent.Bytes.mid(6, 2), QByteArray("\x64\x00", 2));
  }
}

// Covers blank addresses made of blanks and a tab, and Trace Route as well as Ping.
void TPingRunTest::blankAddress_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("button");
  QTest::newRow("empty, Ping") << ""
                               << "btnPing";
  QTest::newRow("three blanks, Ping") << "   "
                                      << "btnPing";
  QTest::newRow("tab and blank, Ping") << "\t "
                                       << "btnPing";
  QTest::newRow("three blanks, TraceRoute") << "   "
                                            << "btnTraceRoute";
}

// A blank address has to be refused with a message box and no side effects at all.
void TPingRunTest::blankAddress() {
  QFETCH(QString, address);
  QFETCH(QString, button);

  TWindowHarness h;
  ExampleHost(h);
  QVERIFY(h.Show());
  // The run before the blank one gives the log, history and echo count something to stay equal to.
  h.Ping("example.test");
  const QStringList before = h.Log();

  // Each of the four checks that follow compares against the state left by the first run.
  h.Run(qPrintable(button), address);
  QCOMPARE(h.MessageBoxes, QStringList{"Hold On There!|You must enter an network address"});
  QCOMPARE(h.Log(), before);
  QCOMPARE(h.History(), QStringList{"example.test"});
  // The count is still the first run's four echoes, so the blank address sent none.
  QCOMPARE(h.EchoesSent(), 4);
}

// Checks that Return typed in the address box starts a ping, without clicking the button.
void TPingRunTest::enterInAddressBoxStartsPing() {
  TWindowHarness h;
  ExampleHost(h);
  QVERIFY(h.Show());
  h.Address()->setFocus();
  h.Address()->setEditText("example.test");
  // The key goes to whatever widget has focus, so the setFocus call above it matters.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(h.EchoesSent(), 4);
  QCOMPARE(h.Log().first(), kBegin);
  // Ten lines: Beginning, four replies, blank, Packets, Round Trip Times, End, and the trailing
  // empty line.
  QCOMPARE(h.Log().size(), 10);
}

// What the user does during a run, and what the run log shows for it.
void TPingRunTest::duringRun_data() {
  // actions registers what to do during a run. quits says whether the window must ask to quit once
  // the run is over.
  QTest::addColumn<TSetup>("actions");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<bool>("quits");

  // The actions are built in two steps, because the harness only exists inside the test: a factory
  // takes the harness and gives back the action, and the action keeps a reference to the harness.
  const auto click = [](const char *name) {
    return [name](TWindowHarness &h) -> std::function<void()> {
      return [&h, name] { QTest::mouseClick(h.Button(name), Qt::LeftButton); };
    };
  };
  const auto cancel = click("btnCancel");
  const auto close = [](TWindowHarness &h) -> std::function<void()> { return [&h] { h.Window->close(); }; };
  // Each close during a run writes these four lines at the point where it happens.
  const QStringList shutdown{"", "", kShutdown, ""};
  const QStringList statistics{"", "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                               "Approximate Round Trip Times (in milliseconds): Min = 12ms, Max = 12ms, Avg = 12ms",
                               kEnd, ""};

  QTest::newRow("Cancel during the second echo")
      << TSetup([=](TWindowHarness &h) { h.During(2, cancel(h)); })
      << QStringList{kBegin, FromExample(1, 12), FromExample(2, 12), kAborted, ""} << false;

  // This row shows that focus is on Cancel during a run, so Return aborts the run.
  QTest::newRow("Enter during the second echo presses Cancel") << TSetup([](TWindowHarness &h) {
    h.During(2, [] {
      QVERIFY(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
  }) << QStringList{kBegin, FromExample(1, 12), FromExample(2, 12), kAborted, ""}
                                                               << false;

  // The run is not stopped by the close. It finishes all four echoes and its statistics, and only
  // then does the program end.
  QTest::newRow("close during the second echo: the run completes, then the program ends")
      << TSetup([=](TWindowHarness &h) { h.During(2, close(h)); })
      << QStringList{kBegin, FromExample(1, 12), FromExample(2, 12)} + shutdown +
             QStringList{FromExample(3, 12), FromExample(4, 12)} + statistics
      << true;

  // Each close adds its own shutdown lines, yet the program asks to quit just once.
  QTest::newRow("closed twice: the lines come twice")
      << TSetup([=](TWindowHarness &h) {
           h.During(1, close(h));
           h.During(3, close(h));
         })
      << QStringList{kBegin, FromExample(1, 12)} + shutdown + QStringList{FromExample(2, 12), FromExample(3, 12)} +
             shutdown + QStringList{FromExample(4, 12)} + statistics
      << true;

  // The abort ends the run after echo 2, and the earlier close still makes the program quit
  // afterwards.
  QTest::newRow("close, then Cancel: aborted, then the program ends") << TSetup([=](TWindowHarness &h) {
    h.During(1, close(h));
    h.During(2, cancel(h));
  }) << QStringList{kBegin, FromExample(1, 12)} + shutdown + QStringList{FromExample(2, 12), kAborted, ""}
                                                                      << true;
}

// The spy has to exist before the run starts, so that a quit signal sent at any time is counted.
void TPingRunTest::duringRun() {
  QFETCH(TSetup, actions);
  QFETCH(QStringList, expected);
  QFETCH(bool, quits);

  TWindowHarness h;
  ExampleHost(h);
  QVERIFY(h.Show());
  QSignalSpy quit(h.Window.get(), &TfrmMainForm::QuitRequested);
  actions(h);
  h.Ping("example.test");

  QVERIFY(SameLog(h.Log(), expected));
  // Nothing ends the program while the run is still on the stack.
  QCOMPARE(quit.count(), 0);
  // QTRY_COMPARE spins the event loop, because the quit request only comes once the run has left
  // the stack.
  if (quits) {
    QTRY_COMPARE(quit.count(), 1);
    QVERIFY(!h.Window->isVisible());
    QVERIFY(SameLog(h.Log(), expected));
  } else {
    // The short wait gives a late quit request the chance to show up before its absence is
    // checked.
    QTest::qWait(20);
    QCOMPARE(quit.count(), 0);
    QVERIFY(h.Window->isVisible());
    QVERIFY(h.Button("btnPing")->isEnabled());
  }
}

// The help window clicked and the main window clicked again during a run:
// the run stays busy and counts all its echoes.
void TPingRunTest::activationDuringRun() {
  TWindowHarness h;
  ExampleHost(h);
  QVERIFY(h.Show());
  QWidget other;
  other.setWindowTitle("another window of the program");
  other.resize(200, 100);

  bool otherWasActive = false;
  bool mainActiveAgain = false;
  bool cancelShownAfter = false;
  // The three actions run at echoes 1, 2 and 3. Each one checks the effect of the one before it,
  // so the order matters.
  h.During(1, [&] {
    other.show();
    other.activateWindow();
  });
  // The result is recorded in a flag here, to be checked once the run has returned.
  h.During(2, [&] {
    otherWasActive = QGuiApplication::focusWindow() == other.windowHandle();
    h.Window->activateWindow();
  });
  h.During(3, [&] {
    mainActiveAgain = QGuiApplication::focusWindow() == h.Window->windowHandle();
    cancelShownAfter = h.Button("btnCancel")->isVisible() && !h.Button("btnPing")->isEnabled();
  });
  h.Ping("example.test");

  QVERIFY(otherWasActive);
  QVERIFY(mainActiveAgain);
  QVERIFY(cancelShownAfter);
  // Index 6 is the Packets line: Beginning at 0, replies at 1 to 4, and the blank line at 5.
  QCOMPARE(h.Log().at(6), QString("Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)"));
}

// Checks that the echo counter starts again for each run, and that no answer is carried over from
// the earlier run.
void TPingRunTest::secondPingNumbersFromOne() {
  TWindowHarness h;
  QVERIFY(h.Show());
  // The first four entries belong to the first run (one reply, three time-outs). The second run
  // gets the four 7 ms answers.
  AnswersAfter({5, -1, -1, -1, 7, 7, 7, 7})(h);
  h.Ping("example.test");
  // The size of the first run's log marks where the second run's lines begin.
  const int firstRun = h.Log().size();
  h.Ping("example.test");

  QVERIFY(SameLog(h.Log().mid(firstRun),
                  QStringList{kBegin, FromExample(1, 7), FromExample(2, 7), FromExample(3, 7), FromExample(4, 7), "",
                              "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                              "Approximate Round Trip Times (in milliseconds): Min = 7ms, Max = 7ms, Avg = 7ms", kEnd,
                              ""}));
}

// QTEST_MAIN supplies main, which creates the QApplication that the widgets need and runs each
// test slot.
QTEST_MAIN(TPingRunTest)
#include "PingRunTest.moc"
