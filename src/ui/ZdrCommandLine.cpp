#include "ui/ZdrCommandLine.h"

#include "ZdrVersion.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace {

QString ProgramName(const QStringList &arguments) {
  const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
  return name.isEmpty() ? QStringLiteral("zeruzodevororaz") : name;
}

TZdrCommandLine Ending(int exitCode, const QString &output, const QString &error) {
  TZdrCommandLine line;
  line.Exit = true;
  line.ExitCode = exitCode;
  line.Output = output;
  line.Error = error;
  return line;
}

TZdrCommandLine Mistake(const QStringList &arguments, const QString &message) {
  return Ending(1, QString(),
                QCoreApplication::translate("ZdrCommandLine", "%1: %2\nTry '%1 --help' for more information.\n")
                    .arg(ProgramName(arguments), message));
}

} // namespace

TZdrCommandLine ZdrParseCommandLine(const QStringList &arguments, bool strict) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate(
      "ZdrCommandLine", "Checks whether a network host answers (Ping) and which routers lie on the way to it "
                        "(TraceRoute), over IPv4 or IPv6, in a window."));
  // The program's own help and version options rather than the parser's,
  // whose --help-all would list the toolkit's options only with an
  // application object made.
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QCoreApplication::translate("ZdrCommandLine", "Show this help and exit."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QCoreApplication::translate("ZdrCommandLine", "Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  //: The name of the value after --ping and --trace, and of the argument.
  const QString host = QCoreApplication::translate("ZdrCommandLine", "host");
  const QCommandLineOption ping(
      QStringLiteral("ping"), QCoreApplication::translate("ZdrCommandLine", "Ping <host> as soon as the window opens."),
      host);
  const QCommandLineOption trace(
      QStringLiteral("trace"),
      QCoreApplication::translate("ZdrCommandLine", "Trace the route to <host> as soon as the window opens."), host);
  parser.addOption(ping);
  parser.addOption(trace);
  parser.addPositionalArgument(
      host, QCoreApplication::translate("ZdrCommandLine", "Host name or IP address to put into the address box."),
      QCoreApplication::translate("ZdrCommandLine", "[host]"));

  const bool understood = parser.parse(arguments);
  if (parser.isSet(help)) {
    // The parser names the program by the path it was started with, or by
    // a placeholder where no application object is made yet; its usage line
    // names it as the user knows it, in the language the line speaks.
    QString text = parser.helpText();
    const QString named = QCoreApplication::instance() && !QCoreApplication::arguments().isEmpty()
                              ? QCoreApplication::arguments().constFirst()
                              : QStringLiteral("<executable_name>");
    if (const qsizetype at = text.indexOf(named); at >= 0)
      text.replace(at, named.size(), ProgramName(arguments));
    return Ending(0, text, QString());
  }
  if (parser.isSet(version))
    return Ending(0, QStringLiteral("%1 %2\n").arg(ProgramName(arguments), QLatin1String(ZdrVersion::Version)),
                  QString());
  if (!strict)
    return TZdrCommandLine();
  if (!understood)
    return Mistake(arguments, parser.errorText());

  TZdrCommandLine line;
  const QStringList hosts = parser.positionalArguments();
  const qsizetype given = hosts.size() + parser.values(ping).size() + parser.values(trace).size();
  if (given > 1)
    return Mistake(arguments, QCoreApplication::translate("ZdrCommandLine",
                                                          "give one host, either alone or after --ping or --trace."));
  if (parser.isSet(ping)) {
    line.Host = parser.value(ping);
    line.Run = TZdrCommandLine::TRun::Ping;
  } else if (parser.isSet(trace)) {
    line.Host = parser.value(trace);
    line.Run = TZdrCommandLine::TRun::TraceRoute;
  } else if (!hosts.isEmpty()) {
    line.Host = hosts.first();
  }
  return line;
}

void ZdrApplyCommandLine(TfrmMainForm &window, const TZdrCommandLine &line) {
  if (line.Host.isNull())
    return;
  window.cmbAddress->setEditText(line.Host);
  if (line.Run == TZdrCommandLine::TRun::None)
    return;
  // From the event loop, as if the user had pressed the button the moment
  // the window was there.
  const bool ping = line.Run == TZdrCommandLine::TRun::Ping;
  QTimer::singleShot(0, &window, [&window, ping] {
    if (ping)
      window.btnPingClick();
    else
      window.btnTraceRouteClick();
  });
}
