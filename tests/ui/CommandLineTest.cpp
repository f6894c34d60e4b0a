// The command line, one row per case: the arguments, with or without a
// display, give an exit status, a text printed, and, where the window
// opens, the address box's text and whether a run started. Where the
// program ends by itself the real program is run; where it opens its
// window, the same reading of the arguments is applied to the real window
// on a simulated network, or, where no display is set but a platform is
// chosen, the real program is seen to keep running.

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
// Started with the arguments: ended within `waitMs`, or still running
// and then killed (ExitCode -1).
TEnded RunProgram(const QStringList &arguments, bool display, int waitMs = 30000) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (display)
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(ZDR_PROGRAM), arguments);
  if (!program.waitForFinished(waitMs)) {
    program.kill();
    program.waitForFinished();
    return {-1, QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError())};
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
  // -1: the window opens and the program goes on; -2: the same, seen from
  // outside (no display set, so only the real program shows it).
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
  // A usage error is one whether or not there is a display to open.
  QTest::newRow("unknown option, no display")
      << QStringList{"--bogus"} << false << 1 << "Unknown option 'bogus'.*" + tryHelp << none << none;
  QTest::newRow("unknown option among toolkit options, no display")
      << QStringList{"-style", "fusion", "--bogus", "-reverse"} << false << 1 << "^[^\n]*'bogus'[^\n]*\n" + tryHelp
      << none << none;
  QTest::newRow("two hosts, no display") << QStringList{"a.test", "b.test"} << false << 1 << "give one host.*" + tryHelp
                                         << none << none;
  QTest::newRow("--ping without host, no display")
      << QStringList{"--ping"} << false << 1 << "Missing value after '--ping'" << none << none;
  // An option is no host, even where a host belongs.
  QTest::newRow("--ping --trace") << QStringList{"--ping", "--trace"} << true << 1
                                  << "'--ping' takes a host, not '--trace'.*" + tryHelp << none << none;
  QTest::newRow("--trace --ping host, no display") << QStringList{"--trace", "--ping", "example.test"} << false << 1
                                                   << "'--trace' takes a host, not '--ping'" << none << none;
  QTest::newRow("--ping=-x") << QStringList{"--ping=-x"} << true << 1 << "'--ping' takes a host, not '-x'" << none
                             << none;
  // --help and --version take no value.
  QTest::newRow("--help=x") << QStringList{"--help=x"} << true << 1 << "Unexpected value after '--help'.*" + tryHelp
                            << none << none;
  QTest::newRow("--help=x, no display") << QStringList{"--help=x"} << false << 1 << "Unexpected value after '--help'"
                                        << none << none;
  QTest::newRow("--version among toolkit options, no display")
      << QStringList{"-style", "fusion", "--version"} << false << 0 << version << none << none;
  // A platform chosen on the command line is a display, as in QT_QPA_PLATFORM.
  QTest::newRow("-platform offscreen, no display")
      << QStringList{"-platform", "offscreen", "example.test"} << false << -2 << none << none << none;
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

  if (exitCode == -2) {
    // Up and running for a while: a program that found no display or
    // took an argument amiss would have ended at once.
    const TEnded ended = RunProgram(arguments, display, 3000);
    QVERIFY2(ended.ExitCode == -1, qPrintable(ended.Printed));
    QVERIFY2(!ended.Printed.contains(QLatin1String("no display")), qPrintable(ended.Printed));
    return;
  }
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
  // Read before the toolkit has taken its options out, the arguments say
  // the same.
  const QStringList toolkitFree = arguments.mid(arguments.startsWith("-platform") ? 2 : 0);
  const TZdrCommandLine line =
      ZdrParseCommandLine(QStringList{"zeruzodevororaz"} + toolkitFree, TZdrToolkitOptions::TakenOut);
  QVERIFY(!line.Exit);
  const TZdrCommandLine early =
      ZdrParseCommandLine(QStringList{"zeruzodevororaz"} + arguments, TZdrToolkitOptions::Among);
  QVERIFY(!early.Exit);
  QCOMPARE(early.Host, line.Host);
  QCOMPARE(int(early.Run), int(line.Run));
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
