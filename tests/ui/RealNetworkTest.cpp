// The main window on the real socket services and a real kernel: a ping of
// the loopback address, and a trace through routers in network namespaces.
// Each run happens in a child process that has entered a namespace of the
// test's own (and, for the trace, sees the lab's hosts file), so no echo
// leaves the machine and no other test's traffic gets in the way. The
// application object is made in the child only; this process has none.

#include "NetnsLab.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <string>

using namespace ZdrTest;

namespace {

// Types the address into a new main window, presses the button and gives
// the run log, one line per line.
std::string RunInWindow(const QString &button, const QString &address) {
  int argc = 1;
  char name[] = "RealNetworkTest";
  char *argv[] = {name, nullptr};
  QApplication application(argc, argv);
  TfrmMainForm window;
  window.show();
  if (!QTest::qWaitForWindowActive(&window))
    throw std::runtime_error("the main window did not become active");
  window.findChild<QComboBox *>("cmbAddress")->setEditText(address);
  window.findChild<QPushButton *>(button)->click();
  return window.RunLogLines().join('\n').toStdString();
}

// Expected lines, where {n} stands for any number (of milliseconds).
bool LogMatches(const std::string &log, const QStringList &expected) {
  const QStringList actual = QString::fromStdString(log).split('\n');
  bool same = actual.size() == expected.size();
  for (qsizetype k = 0; same && k < actual.size(); ++k) {
    QStringList parts = expected[k].split(QLatin1String("{n}"));
    for (QString &part : parts)
      part = QRegularExpression::escape(part);
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(parts.join(QLatin1String("[0-9]+"))));
    same = pattern.match(actual[k]).hasMatch();
  }
  if (!same)
    qWarning("Run log:\n%s\nExpected:\n%s", log.c_str(), qPrintable(expected.join('\n')));
  return same;
}

} // namespace

class TRealNetworkTest : public QObject {
  Q_OBJECT

private slots:
  void pingLoopback();
  void traceThroughRouters();
};

void TRealNetworkTest::pingLoopback() {
  if (!IsRoot())
    QSKIP("A raw socket needs root");
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    QSKIP(why.c_str());
  TScratchNetns scratch("gui");
  const TCommandResult result = RunInChild([&] {
    TNetnsEnter enter(scratch.Name());
    return RunInWindow("btnPing", "127.0.0.1");
  });
  QVERIFY2(result.Status == 0, result.Output.c_str());

  const QString reply = QStringLiteral("Reply #%1: RTT = {n}ms  Bytes = 32  From = 127.0.0.1 (");
  QStringList lines = QString::fromStdString(result.Output).split('\n');
  // The name of 127.0.0.1 is whatever this machine's hosts file says.
  for (int echo = 1; echo <= 4 && echo < lines.size(); ++echo) {
    QVERIFY2(lines[echo].endsWith(')'), qPrintable(lines[echo]));
    lines[echo] = lines[echo].left(lines[echo].indexOf(" (") + 2);
  }
  QVERIFY(LogMatches(lines.join('\n').toStdString(),
                     {"---------- Beginning Ping for 127.0.0.1  ----------", reply.arg(1), reply.arg(2), reply.arg(3),
                      reply.arg(4), "", "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                      "Approximate Round Trip Times (in milliseconds): Min = {n}ms, Max = {n}ms, Avg = {n}ms",
                      "---------- End of Ping for 127.0.0.1 ----------", ""}));
}

// client - r1 - r2 - r3 - destination, r2 silent on time-to-live expiry.
// The silent hop costs the whole receive time-out of 5 seconds.
void TRealNetworkTest::traceThroughRouters() {
  if (!IsRoot())
    QSKIP("Network namespaces need root");
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    QSKIP(why.c_str());
  if (const std::string why = TNetnsLab::FilterUnavailable(); !why.empty())
    QSKIP(why.c_str());
  TNetnsLab lab("gui", 3);
  lab.DropTimeExceeded(2);
  lab.AddHost("r1.lab.test", lab.RouterAddress(1));
  lab.AddHost("r2.lab.test", lab.RouterAddress(2));
  lab.AddHost("r3.lab.test", lab.RouterAddress(3));
  lab.AddHost("dest.lab.test", lab.DestinationAddress());

  const TCommandResult result = lab.RunInClient([] { return RunInWindow("btnTraceRoute", "dest.lab.test"); });
  QVERIFY2(result.Status == 0, result.Output.c_str());

  const QString r1 = QString::fromStdString(lab.RouterAddress(1));
  const QString r3 = QString::fromStdString(lab.RouterAddress(3));
  const QString destination = QString::fromStdString(lab.DestinationAddress());
  QVERIFY(
      LogMatches(result.Output, {"---------- Beginning Trace Route for dest.lab.test [" + destination + "] ----------",
                                 "Reply #1: RTT = {n}ms  Bytes = 32  From = " + r1 + " (r1.lab.test)",
                                 "Reply #2: RTT = {n}ms  Bytes = 32  From = 0.0.0.0 (No Response)",
                                 "Reply #3: RTT = {n}ms  Bytes = 32  From = " + r3 + " (r3.lab.test)",
                                 "Reply #4: RTT = {n}ms  Bytes = 32  From = " + destination + " (dest.lab.test)",
                                 "---------- End of Trace Route for dest.lab.test ----------", ""}));
}

QTEST_APPLESS_MAIN(TRealNetworkTest)
#include "RealNetworkTest.moc"
