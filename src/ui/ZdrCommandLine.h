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

// Reads the program's arguments, the program's own path first. Needs no
// application object and no display, so that --help and --version work
// anywhere. Without `strict`, only --help and --version are looked for and
// anything unknown is let pass: the toolkit's own options (-platform, ...)
// are still among the arguments then.
TZdrCommandLine ZdrParseCommandLine(const QStringList &arguments, bool strict);

// Fills the address box with the host and, for --ping and --trace, starts
// the run as soon as the event loop runs, that is once the window is shown.
void ZdrApplyCommandLine(TfrmMainForm &window, const TZdrCommandLine &line);
