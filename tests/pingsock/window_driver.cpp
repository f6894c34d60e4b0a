// Runs the program's main window the way a user would, for the window test
// to start under another user's identity: it types the address given as the
// second argument into the address box, presses the button named by the
// first (btnPing or btnTraceRoute), and prints the run log, each line behind
// "log|" so that nothing else on the output is taken for one.
//
//   window_driver <button> <address>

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
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_driver <button> <address>\n");
    return EXIT_FAILURE;
  }
  const QString buttonName = QString::fromLocal8Bit(argv[1]);
  const QString address = QString::fromLocal8Bit(argv[2]);

  TfrmMainForm form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "window_driver: the main window was not shown\n");
    return EXIT_FAILURE;
  }
  auto *button = form.findChild<QPushButton *>(buttonName);
  if (button == nullptr) {
    std::fprintf(stderr, "window_driver: no button %s\n", argv[1]);
    return EXIT_FAILURE;
  }

  QTest::keyClicks(form.cmbAddress, address);
  QTest::mouseClick(button, Qt::LeftButton);
  // The run executes inside the click; should it ever return before the run
  // ends, wait for the idle state, bounded by the longest run tried here.
  for (int waited = 0; !button->isEnabled() && waited < 60000; waited += 100)
    QTest::qWait(100);

  for (QString line : form.RunLogLines()) {
    line.remove(QLatin1Char('\r'));
    std::printf("log|%s\n", line.toLocal8Bit().constData());
  }
  return EXIT_SUCCESS;
}
