// The command line, one row per case: the arguments, with or without a
// display, give an exit status, a text printed, and, where the window
// opens, the address box's text and whether a run started. Where the
// program ends by itself the real program is run; where it opens its
// window, the same reading of the arguments is applied to the real window
// on a simulated network.

#include "GuiHarness.h"
#include "ui/ZdrCommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

using namespace ZdrGuiTest;

namespace {

struct TEnded {
  int ExitCode = -1;
  QString Printed; // standard output, then standard error
};

// The real program with the arguments, with a display (the offscreen
// platform) or with none at all.
TEnded RunProgram(const QStringList &arguments, bool display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (display)
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(ZDR_PROGRAM), arguments);
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    return {};
  }
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError())};
}

} // namespace

class TCommandLineTest : public QObject {
  Q_OBJECT
private slots:
  void commandLine_data();
  void commandLine();
};

void TCommandLineTest::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("display");
  // -1: the window opens and the program goes on.
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("printed");   // a pattern the text printed holds
  QTest::addColumn<QString>("address");   // the address box, where the window opens
  QTest::addColumn<QString>("firstLine"); // the run log's first line; empty: no run

  const QString usage =
      QStringLiteral("^Usage: zeruzodevororaz \\[options\\] \\[host\\]\\n.*--ping <host>.*--trace <host>");
  const QString version = QStringLiteral("^zeruzodevororaz 1\\.0\\n$");
  const QString noDisplay = QStringLiteral("no display");
  const QString tryHelp = QStringLiteral("Try 'zeruzodevororaz --help'");
  const QString none;
  const QString ping = QStringLiteral("---------- Beginning Ping for example.test [192.0.2.7] ----------");
  const QString trace = QStringLiteral("---------- Beginning Trace Route for example.test [192.0.2.7] ----------");

  QTest::newRow("--help, no display") << QStringList{"--help"} << false << 0 << usage << none << none;
  QTest::newRow("-h, no display") << QStringList{"-h"} << false << 0 << usage << none << none;
  QTest::newRow("--version, no display") << QStringList{"--version"} << false << 0 << version << none << none;
  QTest::newRow("--help, display") << QStringList{"--help"} << true << 0 << usage << none << none;
  QTest::newRow("--version among toolkit options, display")
      << QStringList{"-platform", "offscreen", "--version"} << true << 0 << version << none << none;
  QTest::newRow("host, no display") << QStringList{"example.test"} << false << 1 << noDisplay << none << none;
  QTest::newRow("--ping, no display") << QStringList{"--ping", "example.test"} << false << 1 << noDisplay << none
                                      << none;
  QTest::newRow("unknown option") << QStringList{"--bogus"} << true << 1 << "Unknown option 'bogus'.*" + tryHelp << none
                                  << none;
  QTest::newRow("two hosts") << QStringList{"a.test", "b.test"} << true << 1 << "give one host.*" + tryHelp << none
                             << none;
  QTest::newRow("host and --ping") << QStringList{"a.test", "--ping", "b.test"} << true << 1
                                   << "give one host.*" + tryHelp << none << none;
  QTest::newRow("--ping without host") << QStringList{"--ping"} << true << 1 << "Missing value after '--ping'" << none
                                       << none;
  QTest::newRow("nothing") << QStringList{} << true << -1 << none << "" << none;
  QTest::newRow("host") << QStringList{"example.test"} << true << -1 << none << "example.test" << none;
  QTest::newRow("--ping host") << QStringList{"--ping", "example.test"} << true << -1 << none << "example.test" << ping;
  QTest::newRow("--trace host") << QStringList{"--trace", "example.test"} << true << -1 << none << "example.test"
                                << trace;
  QTest::newRow("toolkit option and --ping") << QStringList{"-platform", "offscreen", "--ping", "example.test"} << true
                                             << -1 << none << "example.test" << ping;
}

void TCommandLineTest::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, display);
  QFETCH(int, exitCode);
  QFETCH(QString, printed);
  QFETCH(QString, address);
  QFETCH(QString, firstLine);

  if (exitCode >= 0) {
    const TEnded ended = RunProgram(arguments, display);
    QVERIFY2(
        QRegularExpression(printed, QRegularExpression::DotMatchesEverythingOption).match(ended.Printed).hasMatch(),
        qPrintable(ended.Printed));
    QCOMPARE(ended.ExitCode, exitCode);
    return;
  }

  // The window opens: what the program entry does with the arguments once
  // the toolkit has taken its own out.
  const QStringList toolkitFree = arguments.mid(arguments.startsWith("-platform") ? 2 : 0);
  const TZdrCommandLine line = ZdrParseCommandLine(QStringList{"zeruzodevororaz"} + toolkitFree, true);
  QVERIFY(!line.Exit);
  TWindowHarness harness;
  harness.Net.AddHost("example.test", "192.0.2.7");
  harness.Net.AddReverse("192.0.2.7", "example.test");
  harness.Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 3});
  harness.Window->show();
  ZdrApplyCommandLine(*harness.Window, line);
  QCOMPARE(harness.Address()->currentText(), address);
  QVERIFY(harness.Log().isEmpty()); // the run waits for the event loop
  if (firstLine.isEmpty()) {
    QTest::qWait(50);
    QVERIFY(harness.Log().isEmpty());
    return;
  }
  QTRY_VERIFY(!harness.Log().isEmpty());
  QCOMPARE(harness.Log().first(), firstLine);
  QCOMPARE(harness.Address()->currentText(), address);
}

QTEST_MAIN(TCommandLineTest)
#include "CommandLineTest.moc"
