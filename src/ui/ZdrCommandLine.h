#pragma once

#include <QString>
#include <QStringList>

class TfrmMainForm;

// What the command line asks of the program:
//   zeruzodevororaz [HOST]             the address box filled with HOST
//   zeruzodevororaz --ping HOST        ... and a ping of it started at once
//   zeruzodevororaz --trace HOST       ... and a trace route of it
//   zeruzodevororaz --help | --version
// so that the desktop and other programs can hand a host over.
struct TZdrCommandLine {
  enum class TRun { None, Ping, TraceRoute };

  // Print Output and Error and end with ExitCode, without a window.
  bool Exit = false;
  int ExitCode = 0;
  QString Output; // for standard output
  QString Error;  // for standard error

  // Null when no host was given.
  QString Host;
  TRun Run = TRun::None;
};

// Whether the toolkit's own options (-platform, -style, -display ...) are
// still among the arguments, before the application object takes them out,
// or already gone.
enum class TZdrToolkitOptions { Among, TakenOut };

// Reads the program's arguments, the program's own path first. Needs no
// application object and no display, so that --help, --version and every
// mistake in the arguments are reported anywhere. With the toolkit's
// options among the arguments, those the toolkit knows are passed over.
TZdrCommandLine ZdrParseCommandLine(const QStringList &arguments, TZdrToolkitOptions toolkit);

// The platform the toolkit's -platform option names among the arguments
// ("offscreen", "xcb" ...), or a null string.
QString ZdrPlatformOption(const QStringList &arguments);

// Fills the address box with the host and, for --ping and --trace, starts
// the run as soon as the event loop runs, that is once the window is shown.
void ZdrApplyCommandLine(TfrmMainForm &window, const TZdrCommandLine &line);
