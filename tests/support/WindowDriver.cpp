// The program's main window as a program of its own, driven the way a user
// would drive it, for tests that start the window as another process: in
// another network namespace, as another user, without the right to raw
// sockets, or with a file capability on this very binary. The program's own
// command line starts one run at most and reports nothing, so this stands
// in for it; being a program of its own, it ends with the sanitizers' leak
// check like the real one.
//
//   zdr_window_driver <button> <address> [<button> <address> ...]
//
// For each pair, in order: types the address into the emptied address box,
// presses the button named by its object name (btnPing, btnTraceRoute), and
// notes whether the window is idle right after the click. Output, on
// standard output, one line each:
//   caps|<the process's effective capabilities as /proc shows them>
//   log|<line>               every line of the run log, at the end
//   after run <k>: idle      or what is not idle after run k
//   status|CapPrm:<tab><hex> the permitted and effective capabilities
//   status|CapEff:<tab><hex> after the runs, as /proc shows them
// The prefixes keep the toolkit's notices on standard error, which callers
// often read from the same pipe, from being taken for any of these.

#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The longest run any caller starts: four echoes' time-outs and then some.
constexpr int KLongestRunMs = 60000;

// What the window shows that an idle window does not; empty when idle.
QString NotIdle(const TfrmMainForm &window) {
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

// The line of /proc/self/status that starts with `key` (with its colon),
// or `key` and "unknown".
std::string StatusLine(const std::string &key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0)
      return line;
  return key + "\tunknown";
}

std::string EffectiveCapabilities() {
  const std::string line = StatusLine("CapEff:");
  return line.substr(line.find_first_not_of(" \t", 7));
}

} // namespace

int main(int argc, char **argv) {
  // Whole lines, so that the toolkit's notices on standard error never land
  // inside one.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 3 || argc % 2 != 1) {
    std::fprintf(stderr, "usage: zdr_window_driver <button> <address> [<button> <address> ...]\n");
    return EXIT_FAILURE;
  }
  std::printf("caps|%s\n", EffectiveCapabilities().c_str());

  QApplication application(argc, argv);
  TfrmMainForm window;
  window.show();
  if (!QTest::qWaitForWindowActive(&window)) {
    std::fprintf(stderr, "zdr_window_driver: the main window did not become active\n");
    return EXIT_FAILURE;
  }
  auto *address = window.findChild<QComboBox *>("cmbAddress");
  QStringList states;
  for (int k = 1; k + 1 < argc; k += 2) {
    auto *button = window.findChild<QPushButton *>(QString::fromLocal8Bit(argv[k]));
    if (button == nullptr) {
      std::fprintf(stderr, "zdr_window_driver: no button %s\n", argv[k]);
      return EXIT_FAILURE;
    }
    address->clearEditText();
    QTest::keyClicks(address, QString::fromLocal8Bit(argv[k + 1]));
    QTest::mouseClick(button, Qt::LeftButton);
    // The run executes inside the click, so the window must be idle now;
    // should a run ever return early, the state says so, and the wait below
    // still lets its log end before the next run or the output.
    const QString wrong = NotIdle(window);
    states << QStringLiteral("after run %1: %2").arg(states.size() + 1).arg(wrong.isEmpty() ? "idle" : wrong);
    for (int waited = 0; !NotIdle(window).isEmpty() && waited < KLongestRunMs; waited += 100)
      QTest::qWait(100);
  }

  for (const QString &line : window.RunLogLines())
    std::printf("log|%s\n", line.toLocal8Bit().constData());
  for (const QString &line : states)
    std::printf("%s\n", line.toLocal8Bit().constData());
  for (const char *key : {"CapPrm:", "CapEff:"})
    std::printf("status|%s\n", StatusLine(key).c_str());
  return EXIT_SUCCESS;
}
