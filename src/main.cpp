#include "ZdrVersion.h"
#include "sockets/IdException.h"
#include "ui/ZdrCommandLine.h"
#include "ui/ZdrIcon.h"
#include "ui/ZdrMessageBox.h"
#include "ui/ZdrTranslations.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

bool IsSet(const char *name) {
  const char *value = std::getenv(name);
  return value && *value;
}

// Without any display Qt would abort with a message about a platform
// plugin; say plainly what is missing instead. A platform chosen by its
// option or in the environment (offscreen, say) is taken as the user's
// word.
bool HasDisplay(const QStringList &arguments) {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") ||
         !ZdrPlatformOption(arguments).isEmpty();
}

QStringList Arguments(int argc, char **argv) {
  QStringList arguments;
  for (int k = 0; k < argc; ++k)
    arguments << QString::fromLocal8Bit(argv[k]);
  return arguments;
}

// Prints what the command line asked to print; returns its exit status.
int End(const TZdrCommandLine &line) {
  std::fputs(line.Output.toLocal8Bit().constData(), stdout);
  std::fputs(line.Error.toLocal8Bit().constData(), stderr);
  return line.ExitCode;
}

} // namespace

int main(int argc, char **argv) {
  // --help, --version and mistakes in the arguments before anything that
  // needs a display.
  const QStringList arguments = Arguments(argc, argv);
  const TZdrCommandLine early = ZdrParseCommandLine(arguments, TZdrToolkitOptions::Among);
  if (early.Exit || !HasDisplay(arguments)) {
    // The user's language needs an application object, and this one needs
    // no display; the texts are made again once it speaks that language.
    QCoreApplication core(argc, argv);
    ZdrInstallTranslations();
    if (early.Exit)
      return End(ZdrParseCommandLine(arguments, TZdrToolkitOptions::Among));
    std::fputs(QCoreApplication::translate("main", "zeruzodevororaz: no display to open the window on. Start the "
                                                   "program in a desktop session (DISPLAY or WAYLAND_DISPLAY set), "
                                                   "or choose a Qt platform with QT_QPA_PLATFORM.\n")
                   .toLocal8Bit()
                   .constData(),
               stderr);
    return EXIT_FAILURE;
  }

  QApplication application(argc, argv);
  ZdrInstallTranslations();
  // The toolkit has taken its own options out of the arguments: what is
  // left must all be understood.
  const TZdrCommandLine commandLine = ZdrParseCommandLine(QCoreApplication::arguments(), TZdrToolkitOptions::TakenOut);
  if (commandLine.Exit)
    return End(commandLine);
  const QString title = QString::fromLatin1(ZdrVersion::ProductName);
  QCoreApplication::setApplicationName(title);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(ZdrVersion::ApplicationId));
  QApplication::setWindowIcon(ZdrProgramIcon());

  // The main window first: the application's main window, whose echo
  // client brings up the socket services. Then the About and the help
  // window, hidden until the Help menu shows them. All three go, in the
  // reverse order, once the event loop is over.
  std::unique_ptr<TfrmMainForm> mainForm;
  try {
    mainForm = std::make_unique<TfrmMainForm>();
  } catch (const EIdException &error) {
    // The socket services could not come up: nothing can run.
    ShowMessageBox(nullptr, title, error.Message());
    return EXIT_FAILURE;
  }
  QObject::connect(mainForm.get(), &TfrmMainForm::QuitRequested, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  const auto aboutBox = std::make_unique<TAboutBox>();
  const auto helpScreen = std::make_unique<TfrmHelpScreen>();
  frmMainForm = mainForm.get();
  AboutBox = aboutBox.get();
  frmHelpScreen = helpScreen.get();

  frmMainForm->show();
  ZdrApplyCommandLine(*frmMainForm, commandLine);
  const int result = QApplication::exec();

  frmHelpScreen = nullptr;
  AboutBox = nullptr;
  frmMainForm = nullptr;
  return result;
}
