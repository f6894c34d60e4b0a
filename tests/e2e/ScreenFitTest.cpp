// The three windows, each opened as the program opens it, on a real X
// display with a window manager (screen_fit_test.sh) or on the offscreen
// platform with a screen of a given size, at whatever screen size and scale
// the caller set up: every window and every control lies on the screen.
// Where the available area holds a whole window, nothing changes: full
// size, centred. Where it does not, the main window and the help window
// shrink into it, their text getting smaller and scrolling.

#include "GuiHarness.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace ZdrGuiTest;

class TScreenFitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindowHarness> FMain;
  std::unique_ptr<TfrmHelpScreen> FHelp;
  std::unique_ptr<TAboutBox> FAbout;
  QRect FArea; // the screen's available area

  QWidget *Window(const QString &which) const {
    if (which == "help")
      return FHelp.get();
    if (which == "about")
      return FAbout.get();
    return FMain->Window.get();
  }

  // The window with its frame as the platform knows it now: the widget's
  // own idea of its frame can lag behind.
  static QRect FrameGeometry(QWidget *window) {
    return window->geometry().marginsAdded(window->windowHandle()->frameMargins());
  }

  static void Report(const char *which, QWidget *window) {
    const QRect frame = FrameGeometry(window);
    const QMargins margins = window->windowHandle()->frameMargins();
    qInfo("%s: frame %dx%d%+d%+d, margins %d %d %d %d", which, frame.width(), frame.height(), frame.x(), frame.y(),
          margins.left(), margins.top(), margins.right(), margins.bottom());
  }

  static bool Placed(QWidget *window) {
    // The frame is the window manager's: wait until it is known (while it
    // is being made its margins can come out negative), and the window has
    // been placed with it.
    const auto known = [window] {
      const QMargins frame = window->windowHandle()->frameMargins();
      return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    };
    if (!QTest::qWaitFor(known, 10000))
      return false;
    QTest::qWait(300);
    return true;
  }

private slots:
  void initTestCase() {
    FMain = std::make_unique<TWindowHarness>();
    QVERIFY(FMain->Show());
    QVERIFY(Placed(FMain->Window.get()));
    // As the Help menu opens them.
    FHelp = std::make_unique<TfrmHelpScreen>();
    FHelp->Present();
    QVERIFY(QTest::qWaitForWindowExposed(FHelp.get()));
    QVERIFY(Placed(FHelp.get()));
    FAbout = std::make_unique<TAboutBox>();
    FAbout->Present();
    QVERIFY(QTest::qWaitForWindowExposed(FAbout.get()));
    QVERIFY(Placed(FAbout.get()));

    FArea = FMain->Window->screen()->availableGeometry();
    qInfo("available %dx%d%+d%+d, scale %g", FArea.width(), FArea.height(), FArea.x(), FArea.y(),
          FMain->Window->devicePixelRatioF());
    Report("main", FMain->Window.get());
    Report("help", FHelp.get());
    Report("about", FAbout.get());
  }
  void cleanupTestCase() {
    FAbout.reset();
    FHelp.reset();
    FMain.reset();
  }

  void windowOnScreen_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("text"); // what gets smaller on a small screen
    QTest::addColumn<int>("textHeight");
    QTest::newRow("main") << "main"
                          << "memData" << 416;
    QTest::newRow("help") << "help"
                          << "memHelpText" << 465;
    QTest::newRow("about") << "about" << QString() << 0;
  }
  void windowOnScreen() {
    QFETCH(QString, which);
    QFETCH(QString, text);
    QFETCH(int, textHeight);
    QWidget *window = Window(which);
    const QRect frameGeometry = FrameGeometry(window);
    QVERIFY2(FArea.contains(frameGeometry), "the window reaches beyond the available area");

    QSize full(830, 526);
    if (which == "main")
      full = QSize(800, 581 + window->findChild<QMenuBar *>("menuMain")->sizeHint().height());
    else if (which == "about")
      full = QSize(298, 213);
    const QMargins frame = window->windowHandle()->frameMargins();
    const bool roomForAll = full.width() + frame.left() + frame.right() <= FArea.width() &&
                            full.height() + frame.top() + frame.bottom() <= FArea.height();
    auto *textBox = text.isEmpty() ? nullptr : window->findChild<QPlainTextEdit *>(text);
    if (roomForAll) {
      QCOMPARE(window->size(), full);
      if (textBox)
        QCOMPARE(textBox->height(), textHeight);
      // Centred before the frame was known.
      QVERIFY(qAbs(frameGeometry.center().x() - FArea.center().x()) <= 1 + frame.left());
      QVERIFY(qAbs(frameGeometry.center().y() - FArea.center().y()) <= 1 + frame.top());
    } else {
      QVERIFY(textBox);
      QVERIFY(window->height() < full.height() || window->width() < full.width());
      QVERIFY(textBox->height() <= textHeight);
    }
  }

  void controlOnScreen_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    const auto rows = [](const char *which, std::initializer_list<const char *> names) {
      for (const char *name : names)
        QTest::addRow("%s %s", which, name) << QString(which) << QString(name);
    };
    rows("main",
         {"menuMain", "lblAddress", "cmbAddress", "btnPing", "btnTraceRoute", "memData", "btnClear", "btnLogToFile"});
    rows("help", {"memHelpText", "btnHelpClose"});
    rows("about", {"Panel1", "ProgramIcon", "ProductName", "Version", "Copyright", "Comments", "Label1", "OKButton"});
  }
  void controlOnScreen() {
    QFETCH(QString, which);
    QFETCH(QString, name);
    QWidget *window = Window(which);
    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
    QVERIFY2(FArea.contains(onScreen), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                      .arg(name)
                                                      .arg(onScreen.x())
                                                      .arg(onScreen.y())
                                                      .arg(onScreen.width())
                                                      .arg(onScreen.height())));
    // Not cut off by the window either.
    const QRect inWindow(window->mapToGlobal(QPoint(0, 0)), window->size());
    QVERIFY2(inWindow.contains(onScreen), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a window of %6x%7")
                                                         .arg(name)
                                                         .arg(onScreen.x() - inWindow.x())
                                                         .arg(onScreen.y() - inWindow.y())
                                                         .arg(onScreen.width())
                                                         .arg(onScreen.height())
                                                         .arg(inWindow.width())
                                                         .arg(inWindow.height())));
  }

  // The help text leaves room for Close below it, whatever the size.
  void helpCloseBelowTheText() {
    QVERIFY(FHelp->btnHelpClose->geometry().top() > FHelp->memHelpText->geometry().bottom());
  }
};

QTEST_MAIN(TScreenFitTest)
#include "ScreenFitTest.moc"
