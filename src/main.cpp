#include "ui/ZdrIcon.h"
#include "ui/ZdrMessageBox.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmMain.h"
#include "sockets/IdException.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

const char *const kTitle = "Zeruzo Devo Roraz";

bool IsSet(const char *name)
{
  const char *value = std::getenv(name);
  return value && *value;
}

// Without any display Qt would abort with a message about a platform
// plugin; say plainly what is missing instead.
bool HasDisplay()
{
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int RunProgram(int argc, char **argv)
{
  QApplication application(argc, argv);
  QCoreApplication::setApplicationName(QString::fromLatin1(kTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.zeruzodevororaz.ZeruzoDevoRoraz"));
  QApplication::setWindowIcon(ZdrProgramIcon());

  try {
    frmMainForm = new TfrmMainForm;
  } catch (const EIdException &error) {
    // The socket services could not come up: nothing can run.
    ShowMessageBox(nullptr, QString::fromLatin1(kTitle), error.Message());
    return EXIT_FAILURE;
  }
  QObject::connect(frmMainForm, &TfrmMainForm::QuitRequested, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  AboutBox = new TAboutBox;
  frmHelpScreen = new TfrmHelpScreen;

  frmMainForm->show();
  const int result = QApplication::exec();

  delete frmHelpScreen;
  frmHelpScreen = nullptr;
  delete AboutBox;
  AboutBox = nullptr;
  delete frmMainForm;
  frmMainForm = nullptr;
  return result;
}

} // namespace

int main(int argc, char **argv)
{
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "zeruzodevororaz: no display to open the window on. Start the program in a desktop session "
                 "(DISPLAY or WAYLAND_DISPLAY set), or choose a Qt platform with QT_QPA_PLATFORM.\n");
    return EXIT_FAILURE;
  }
  try {
    return RunProgram(argc, argv);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "zeruzodevororaz: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "zeruzodevororaz: unexpected error\n");
  }
  return EXIT_FAILURE;
}
