// Hostile texts in the address box, through the real window on the
// simulated network. One window takes the whole table, so the address
// history sees every text in turn and must stay within nine entries. The
// simulated resolver knows no name: what decides the outcome is the window
// (blank check, first line, error lines) and the stack's shared rules for
// LOCALHOST and dotted addresses.

#include "BadInputCases.h"
#include "GuiHarness.h"

#include <QMenu>
#include <QTest>

#include <memory>

using namespace ZdrBadInput;
using namespace ZdrGuiTest;

namespace {

const QString kBlankBox = QStringLiteral("Hold On There!|You must enter an network address");

QString Timeout(int echo) {
  return QStringLiteral("Reply #%1: RTT = 5000ms  Bytes = 32  From = 0.0.0.0 (No Response)").arg(echo);
}

// The whole run log one press writes on the simulated network.
QStringList Expected(const TRunKind &run, const QString &text, TSimOutcome outcome) {
  const bool ping = run.Button == QLatin1String("btnPing");
  QStringList lines;
  switch (outcome) {
  case TSimOutcome::Blank:
    return {};
  case TSimOutcome::NotFound:
    lines << FirstLines(run, text, QString());
    lines << QStringLiteral("Socket Error during %1 operation: Socket Error # 11001").arg(run.OperationName)
          << QStringLiteral("Host not found.") << ErrorsEndedLine(run) << QString();
    return lines;
  case TSimOutcome::SilentDotted:
  case TSimOutcome::SilentLoopback:
    lines << FirstLines(run, text, outcome == TSimOutcome::SilentLoopback ? QStringLiteral("[127.0.0.1]") : QString());
    for (int echo = 1; echo <= (ping ? 4 : 100); ++echo)
      lines << Timeout(echo);
    if (ping)
      lines << QString() << QStringLiteral("Packets: Sent = 4, Received = 0, Lost = 4 (100% loss)");
    lines << EndLines(run, text) << QString();
    return lines;
  }
  return lines;
}

} // namespace

class TBadInputTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TWindowHarness> FHarness;
  QStringList FHistory; // what the history must hold, by the rule of nine
  int FTextsUsed = 0;

private slots:
  void initTestCase() {
    FHarness = std::make_unique<TWindowHarness>();
    QVERIFY(FHarness->Show());
  }
  void cleanupTestCase() { FHarness.reset(); }

  void hostileText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("runKind");
    for (const TCase &item : Cases())
      for (std::size_t kind = 0; kind < RunKinds().size(); ++kind)
        QTest::addRow("%s, %s", item.Name, RunKinds()[kind].Button) << item.Text << int(item.Sim) << int(kind);
  }
  void hostileText() {
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(int, runKind);
    const TRunKind &run = RunKinds()[std::size_t(runKind)];
    TWindowHarness &h = *FHarness;

    h.MessageBoxes.clear();
    const QStringList before = h.Log();
    const int echoesBefore = h.EchoesSent();
    h.Address()->setEditText(text);
    // The text is taken as it stands: the box changes none of it.
    QCOMPARE(h.Address()->currentText(), text);
    QTest::mouseClick(h.Button(run.Button), Qt::LeftButton);

    const QStringList written = h.Log().mid(before.size());
    QCOMPARE(h.Log().mid(0, before.size()), before);
    QVERIFY(SameLog(written, Expected(run, text, TSimOutcome(outcome))));
    // The simulated outcome and the shape any resolver must give agree.
    if (!written.isEmpty())
      QCOMPARE(CheckShape(run, text, written), QString());

    if (TSimOutcome(outcome) == TSimOutcome::Blank) {
      QCOMPARE(h.MessageBoxes, QStringList{kBlankBox});
      QCOMPARE(h.EchoesSent(), echoesBefore);
    } else {
      QVERIFY(h.MessageBoxes.isEmpty());
      UseInHistory(FHistory, text);
      ++FTextsUsed;
    }
    QCOMPARE(h.History(), FHistory);
    QVERIFY(h.History().size() <= 9);
    QCOMPARE(h.Address()->currentText(), text);

    // Idle again, whatever ended the run.
    QVERIFY(h.Button("btnPing")->isEnabled());
    QVERIFY(h.Button("btnTraceRoute")->isEnabled());
    QVERIFY(h.Button("btnClear")->isEnabled());
    QVERIFY(h.Button("btnLogToFile")->isEnabled());
    QVERIFY(h.Address()->isEnabled());
    QVERIFY(!h.Button("btnCancel")->isVisible());
    QVERIFY(h.Window->mnuFile->isEnabled());
    QVERIFY(h.Window->mnuHelp->isEnabled());
  }

  // After more than nine different texts the history holds nine, and a
  // plain address still runs as usual.
  void afterwardsHistoryFullAndWindowWorks() {
    QVERIFY(FTextsUsed > 9);
    TWindowHarness &h = *FHarness;
    QCOMPARE(h.History().size(), 9);

    h.Net.AddHost(QStringLiteral("example.test"), QStringLiteral("192.0.2.7"));
    h.Net.AddReverse(QStringLiteral("192.0.2.7"), QStringLiteral("example.test"));
    h.Net.AddRoute(QStringLiteral("192.0.2.7"), {}, {TIdSimNetwork::EchoReply, 2});
    QTest::mouseClick(h.Button("btnClear"), Qt::LeftButton);
    h.Ping(QStringLiteral("example.test"));
    const QString reply = QStringLiteral("Reply #%1: RTT = 2ms  Bytes = 32  From = 192.0.2.7 (example.test)");
    QVERIFY(SameLog(h.Log(),
                    {"---------- Beginning Ping for example.test [192.0.2.7] ----------", reply.arg(1), reply.arg(2),
                     reply.arg(3), reply.arg(4), "", "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                     "Approximate Round Trip Times (in milliseconds): Min = 2ms, Max = 2ms, Avg = 2ms",
                     "---------- End of Ping for example.test ----------", ""}));
    UseInHistory(FHistory, QStringLiteral("example.test"));
    QCOMPARE(h.History(), FHistory);
    QCOMPARE(h.History().size(), 9);
  }
};

QTEST_MAIN(TBadInputTest)
#include "BadInputTest.moc"
