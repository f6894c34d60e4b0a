#include "ui/ZdrCommandLine.h"

#include "ZdrVersion.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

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

// The options Qt 6.4 takes out of the arguments when the application object
// is made (QGuiApplication, QApplication and the X11 platform, which reads
// some of them only where it is the platform), with one dash or two, and
// whether the next argument is their value.
const QStringList kToolkitOptionsWithValue{QStringLiteral("platform"),
                                           QStringLiteral("platformpluginpath"),
                                           QStringLiteral("platformtheme"),
                                           QStringLiteral("plugin"),
                                           QStringLiteral("qwindowgeometry"),
                                           QStringLiteral("qwindowicon"),
                                           QStringLiteral("qwindowtitle"),
                                           QStringLiteral("session"),
                                           QStringLiteral("style"),
                                           QStringLiteral("stylesheet"),
                                           QStringLiteral("qmljsdebugger"),
                                           QStringLiteral("display"),
                                           QStringLiteral("geometry"),
                                           QStringLiteral("title"),
                                           QStringLiteral("icon"),
                                           QStringLiteral("name"),
                                           QStringLiteral("visual")};
const QStringList kToolkitFlags{QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
                                QStringLiteral("qdebug"),  QStringLiteral("qdevel"),      QStringLiteral("nograb"),
                                QStringLiteral("dograb")};
// Those that also take their value after "=".
const QStringList kToolkitOptionsWithEquals{QStringLiteral("style="), QStringLiteral("stylesheet="),
                                            QStringLiteral("qmljsdebugger=")};

// The name of an argument that starts with one dash or two, or a null string.
QString OptionName(const QString &argument) {
  if (argument.size() < 2 || argument[0] != QLatin1Char('-'))
    return QString();
  return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

// Calls `found` with the place of each toolkit option among the arguments
// (the program's path left out) and the number of arguments it spans.
template <class TFound> void ForEachToolkitOption(const QStringList &arguments, TFound found) {
  for (qsizetype k = 1; k < arguments.size();) {
    const QString name = OptionName(arguments[k]);
    qsizetype span = 0;
    if (kToolkitOptionsWithValue.contains(name))
      span = std::min<qsizetype>(2, arguments.size() - k);
    else if (kToolkitFlags.contains(name) ||
             std::any_of(kToolkitOptionsWithEquals.begin(), kToolkitOptionsWithEquals.end(),
                         [&name](const QString &prefix) { return name.startsWith(prefix); }))
      span = 1;
    if (span > 0)
      found(k, span, name);
    k += std::max<qsizetype>(span, 1);
  }
}

QStringList WithoutToolkitOptions(const QStringList &arguments) {
  QStringList left = arguments;
  qsizetype removed = 0;
  ForEachToolkitOption(arguments, [&](qsizetype at, qsizetype span, const QString &) {
    left.remove(at - removed, span);
    removed += span;
  });
  return left;
}

} // namespace

QString ZdrPlatformOption(const QStringList &arguments) {
  QString platform;
  ForEachToolkitOption(arguments, [&](qsizetype at, qsizetype span, const QString &name) {
    if (name == QLatin1String("platform"))
      platform = span > 1 ? arguments[at + 1] : QString();
  });
  return platform;
}

TZdrCommandLine ZdrParseCommandLine(const QStringList &givenArguments, TZdrToolkitOptions toolkit) {
  const QStringList arguments =
      toolkit == TZdrToolkitOptions::Among ? WithoutToolkitOptions(givenArguments) : givenArguments;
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

  // A mistake comes first: "--help=x" names --help, but not as the user
  // may have meant it.
  if (!parser.parse(arguments))
    return Mistake(arguments, parser.errorText());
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
  // The parser takes whatever follows --ping or --trace as its host, even
  // the next option; no host name starts with a dash.
  for (const QCommandLineOption *run : {&ping, &trace})
    for (const QString &host : parser.values(*run))
      if (host.startsWith(QLatin1Char('-')))
        return Mistake(arguments, QCoreApplication::translate("TZdrCommandLine", "'--%1' takes a host, not '%2'.")
                                      .arg(run->names().constFirst(), host));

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
