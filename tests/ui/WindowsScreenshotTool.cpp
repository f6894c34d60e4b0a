// Draws the help window, the About window and the Log To File dialog into
// PNG files, for a look at their layout:
//   zdr_windows_screenshot OUTPUT-DIR
// Run it on a real display server (scripts/screenshot.sh starts one
// under Xvfb) to see the fonts as a user would.

#include "sim/IdSimNetwork.h"
#include "ui/ZdrIcon.h"
#include "ui/ZdrSaveDialog.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool Save(QWidget *window, const QString &path) {
  if (!QTest::qWaitForWindowExposed(window))
    return false;
  QTest::qWait(100);
  const bool saved = window->grab().save(path);
  std::printf("%s\n", qPrintable(path));
  return saved;
}

} // namespace

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-DIR\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QApplication::setWindowIcon(ZdrProgramIcon());

  bool saved = true;
  TAboutBox about;
  about.Present();
  saved &= Save(&about, out.filePath("about-window.png"));

  TfrmHelpScreen help;
  help.Present();
  saved &= Save(&help, out.filePath("help-window.png"));

  TIdSimNetwork net;
  TfrmMainForm window;
  window.show();
  QTimer::singleShot(0, [&] {
    if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
      saved &= Save(dialog, out.filePath("log-to-file-dialog.png"));
      dialog->reject();
    }
  });
  window.findChild<QPushButton *>("btnLogToFile")->click();

  if (!saved) {
    std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
