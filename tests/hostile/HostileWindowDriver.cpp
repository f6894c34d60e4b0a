// Runs the program's main window the way a user would, for tests that start
// it as a program of its own: in another network namespace, or without the
// right to raw sockets. The program has no command line, so this stands in
// for it. Arguments: pairs of a button's object name and the address to type,
// one run each, in order.
//
// Output, on standard output: "caps|" and the process's effective
// capabilities as /proc shows them, one "log|" line per run-log line at the
// end, and "after run k: idle" (or what is not idle) after each run. Being a
// program of its own, it ends with the sanitizers' leak check.

#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// What the window shows that an idle window does not; empty when idle.
QString NotIdle(const TfrmMainForm &window)
{
  QStringList wrong;
  for (const char *name : {"btnPing", "btnTraceRoute", "btnClear", "btnLogToFile"})
    if (!window.findChild<QPushButton *>(name)->isEnabled())
      wrong << QString::fromLatin1(name) + " disabled";
  const auto *cancel = window.findChild<QPushButton *>("btnCancel");
  if (cancel->isVisible() || cancel->isEnabled())
    wrong << QStringLiteral("btnCancel shown or enabled");
  if (!window.findChild<QComboBox *>("cmbAddress")->isEnabled())
    wrong << QStringLiteral("cmbAddress disabled");
  for (const char *name : {"mnuExit", "mnuInfo", "mnuAbout"})
    if (!window.findChild<QAction *>(name)->isEnabled())
      wrong << QString::fromLatin1(name) + " disabled";
  return wrong.join(QLatin1String(", "));
}

std::string EffectiveCapabilities()
{
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("CapEff:", 0) == 0)
      return line.substr(line.find_first_not_of(" \t", 7));
  return "unknown";
}

} // namespace

int main(int argc, char **argv)
{
  // Whole lines, so that the toolkit's notices on standard error, which the
  // test reads from the same pipe, never land inside one.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("caps|%s\n", EffectiveCapabilities().c_str());
  QApplication application(argc, argv);
  TfrmMainForm window;
  window.show();
  if (!QTest::qWaitForWindowActive(&window)) {
    std::fprintf(stderr, "the main window did not become active\n");
    return 1;
  }
  QStringList states;
  for (int k = 1; k + 1 < argc; k += 2) {
    auto *button = window.findChild<QPushButton *>(QString::fromLocal8Bit(argv[k]));
    if (!button) {
      std::fprintf(stderr, "no button %s\n", argv[k]);
      return 1;
    }
    window.findChild<QComboBox *>("cmbAddress")->setEditText(QString::fromLocal8Bit(argv[k + 1]));
    QTest::mouseClick(button, Qt::LeftButton);
    const QString wrong = NotIdle(window);
    states << QStringLiteral("after run %1: %2").arg(states.size() + 1).arg(wrong.isEmpty() ? "idle" : wrong);
  }
  for (const QString &line : window.RunLogLines())
    std::printf("log|%s\n", line.toLocal8Bit().constData());
  for (const QString &line : states)
    std::printf("%s\n", line.toLocal8Bit().constData());
  return 0;
}
