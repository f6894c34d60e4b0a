// Stands in for the program in the raw-socket test. The program has no
// command line, so this runs its very main window (the same zdr_gui code) the
// way a user would: it types the address given as its argument into the
// address box, presses Ping, prints the run log one line per line, and ends.
// The test gives this binary, not the program, the file capability.

#include "ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
  QApplication app(argc, argv);
  const QString address = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("127.0.0.1");

  TfrmMainForm form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "ping_driver: the main window was not shown\n");
    return EXIT_FAILURE;
  }

  QTest::keyClicks(form.cmbAddress, address);
  QTest::mouseClick(form.btnPing, Qt::LeftButton);
  // The run executes inside the click; should it ever return before the run
  // ends, wait for the idle state, within four echoes' time-outs and then some.
  for (int waited = 0; !form.btnPing->isEnabled() && waited < 60000; waited += 100)
    QTest::qWait(100);

  for (const QString &line : form.RunLogLines())
    std::printf("%s\n", line.toLocal8Bit().constData());
  return EXIT_SUCCESS;
}
