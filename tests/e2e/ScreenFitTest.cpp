// The main window on a real X display with a window manager, at whatever
// screen size and scale the caller set up (screen_fit_test.sh): every
// control lies on the screen. Where the available area holds the whole
// window, nothing changes: full size, centred. Where it does not, the
// window shrinks into it, the run log getting shorter.

#include "GuiHarness.h"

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
  QRect FArea; // the screen's available area

private slots:
  void initTestCase() {
    FMain = std::make_unique<TWindowHarness>();
    QVERIFY(FMain->Show());
    // The frame is the window manager's: wait until it is known.
    QTRY_VERIFY(!FMain->Window->windowHandle()->frameMargins().isNull());
    QTest::qWait(300);
    FArea = FMain->Window->screen()->availableGeometry();
    qInfo("available %dx%d%+d%+d, scale %g, window frame %dx%d%+d%+d", FArea.width(), FArea.height(), FArea.x(),
          FArea.y(), FMain->Window->devicePixelRatioF(), FMain->Window->frameGeometry().width(),
          FMain->Window->frameGeometry().height(), FMain->Window->frameGeometry().x(),
          FMain->Window->frameGeometry().y());
  }
  void cleanupTestCase() { FMain.reset(); }

  void windowOnScreen() {
    QWidget *window = FMain->Window.get();
    QVERIFY2(FArea.contains(window->frameGeometry()), "the window reaches beyond the available area");
    const int menu = window->findChild<QMenuBar *>("menuMain")->sizeHint().height();
    const QSize full(800, 581 + menu);
    const QMargins frame = window->windowHandle()->frameMargins();
    const bool roomForAll = full.width() + frame.left() + frame.right() <= FArea.width() &&
                            full.height() + frame.top() + frame.bottom() <= FArea.height();
    auto *log = window->findChild<QPlainTextEdit *>("memData");
    if (roomForAll) {
      QCOMPARE(window->size(), full);
      QCOMPARE(log->height(), 416);
      QVERIFY(qAbs(window->frameGeometry().center().y() - FArea.center().y()) <= 1 + frame.top());
    } else {
      QVERIFY(window->height() < full.height());
      QVERIFY(log->height() < 416);
    }
  }

  void controlOnScreen_data() {
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"menuMain", "lblAddress", "cmbAddress", "btnPing", "btnTraceRoute", "memData", "btnClear", "btnLogToFile"})
      QTest::newRow(name) << QString(name);
  }
  void controlOnScreen() {
    QFETCH(QString, name);
    QWidget *window = FMain->Window.get();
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
    QVERIFY(inWindow.contains(onScreen));
  }
};

QTEST_MAIN(TScreenFitTest)
#include "ScreenFitTest.moc"
