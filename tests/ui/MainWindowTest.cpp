// The main window around the runs: its layout and menus, its busy state,
// closing and quitting, its activation, the address history and the run log
// on screen.

#include "PingScenarios.h"

#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>

using namespace ZdrGuiTest;

class TMainWindowTest : public QObject {
  Q_OBJECT

private slots:
  void firstStart();
  void layout();
  void helpMenu();
  void busyState();
  void closeWhileIdle();
  void exitWhileIdle();
  void activationFrom_data();
  void activationFrom();
  void history_data();
  void history();
  void runLogShowsNewestLineFromItsStart();
  void runLogOnScreenAsDrawnAfresh();
};

void TMainWindowTest::firstStart() {
  TWindowHarness h;
  QVERIFY(h.Show());
  QVERIFY(!h.Button("btnCancel")->isVisible());
  QVERIFY(!h.Button("btnCancel")->isEnabled());
  QVERIFY(h.Button("btnPing")->isEnabled());
  QVERIFY(h.Address()->isEnabled());
  QCOMPARE(h.Address()->currentText(), QString());
  QCOMPARE(h.Address()->count(), 0);
  QCOMPARE(h.Address()->maxVisibleItems(), 9);
  QVERIFY(h.Log().isEmpty());
  QCOMPARE(h.Child<QPlainTextEdit>("memData")->toPlainText(), QString());
}

// Places, sizes and texts of the controls, and the tab order.
void TMainWindowTest::layout() {
  TWindowHarness h;
  QVERIFY(h.Show());
  QCOMPARE(h.Window->windowTitle(), QString("Zeruzo Devo Roraz Utility"));
  QCOMPARE(h.Window->centralWidget()->size(), QSize(800, 581));
  QCOMPARE(h.Window->minimumSize(), h.Window->maximumSize());

  const struct {
    const char *Name;
    QRect Place;
    const char *Text;
  } controls[] = {
      {"pnlAddress", QRect(0, 0, 800, 105), nullptr},
      {"lblAddress", QRect(114, 17, 72, 20), "Address:"},
      {"btnPing", QRect(284, 60, 75, 25), "&Ping"},
      {"btnTraceRoute", QRect(442, 60, 75, 25), "&TraceRoute"},
      {"btnCancel", QRect(20, 60, 75, 25), "Cancel"},
      {"pnlData", QRect(0, 105, 800, 476), nullptr},
      {"memData", QRect(1, 1, 798, 416), nullptr},
      {"btnClear", QRect(302, 432, 75, 25), "&Clear Data"},
      {"btnLogToFile", QRect(422, 432, 75, 25), "&Log To File"},
  };
  for (const auto &control : controls) {
    auto *widget = h.Child<QWidget>(control.Name);
    QVERIFY2(widget->geometry() == control.Place, control.Name);
    if (auto *button = qobject_cast<QPushButton *>(widget))
      QCOMPARE(button->text(), QString(control.Text));
  }
  QCOMPARE(h.Address()->geometry().topLeft(), QPoint(208, 17));
  QCOMPARE(h.Address()->width(), 479);
  QVERIFY(h.Address()->isEditable());
  QVERIFY(h.Button("btnPing")->isDefault());
  QVERIFY(h.Button("btnCancel")->isDefault());
  QVERIFY(h.Child<QPlainTextEdit>("memData")->isReadOnly());
  QCOMPARE(h.Child<QPlainTextEdit>("memData")->lineWrapMode(), QPlainTextEdit::NoWrap);

  QCOMPARE(h.Child<QMenu>("mnuFile")->title(), QString("&File"));
  QCOMPARE(h.Child<QAction>("mnuExit")->text(), QString("&Exit"));
  QCOMPARE(h.Child<QMenu>("mnuView")->title(), QString("&View"));
  QCOMPARE(h.Child<QMenu>("mnuView")->actions(), QList<QAction *>{h.Child<QAction>("mnuChart")});
  QCOMPARE(h.Child<QAction>("mnuChart")->text(), QString("Round-Trip &Chart"));
  QCOMPARE(h.Window->menuBar()->actions(),
           (QList<QAction *>{h.Child<QMenu>("mnuFile")->menuAction(), h.Child<QMenu>("mnuView")->menuAction(),
                             h.Child<QMenu>("mnuHelp")->menuAction()}));
  QCOMPARE(h.Child<QMenu>("mnuHelp")->title(), QString("&Help"));
  QCOMPARE(h.Child<QMenu>("mnuHelp")->actions(),
           (QList<QAction *>{h.Child<QAction>("mnuInfo"), h.Child<QAction>("N1"), h.Child<QAction>("mnuAbout")}));
  QCOMPARE(h.Child<QAction>("mnuInfo")->text(), QString("Information and Legal Stuff"));
  QVERIFY(h.Child<QAction>("N1")->isSeparator());
  QCOMPARE(h.Child<QAction>("mnuAbout")->text(), QString("&About ZeruzoDevoRoraz"));
  QVERIFY(h.Window->findChild<TIdIcmpClient *>("idICMP"));

  // Tab order, Cancel shown as during a run so that it takes part.
  h.Button("btnCancel")->setVisible(true);
  h.Button("btnCancel")->setEnabled(true);
  const QStringList order{"cmbAddress", "btnPing", "btnTraceRoute", "btnCancel", "memData", "btnClear", "btnLogToFile"};
  QStringList visited;
  QWidget *widget = h.Address();
  do {
    if (order.contains(widget->objectName()) && !visited.contains(widget->objectName()))
      visited << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != h.Address());
  QCOMPARE(visited, order);
}

void TMainWindowTest::helpMenu() {
  TWindowHarness h;
  QVERIFY(h.Show());
  TfrmHelpScreen help;
  TAboutBox about;
  frmHelpScreen = &help;
  AboutBox = &about;
  h.Child<QAction>("mnuInfo")->trigger();
  h.Child<QAction>("mnuAbout")->trigger();
  frmHelpScreen = nullptr;
  AboutBox = nullptr;
  QVERIFY(help.isVisible());
  QVERIFY(about.isVisible());
}

// During a run every command but Cancel is disabled; the run log stays
// usable.
void TMainWindowTest::busyState() {
  TWindowHarness h;
  ExampleHost(h);
  QVERIFY(h.Show());
  QStringList enabledDuringRun;
  h.During(2, [&] {
    for (QAction *action : h.Window->findChildren<QAction *>())
      if (action->isEnabled() && action->objectName().startsWith("mnu"))
        enabledDuringRun << action->objectName();
    for (const char *menu : {"mnuFile", "mnuView", "mnuHelp"})
      if (h.Child<QMenu>(menu)->menuAction()->isEnabled())
        enabledDuringRun << menu;
    for (QWidget *widget : h.Window->findChildren<QWidget *>())
      if (widget->isVisibleTo(h.Window.get()) && widget->isEnabled() &&
          (qobject_cast<QPushButton *>(widget) || qobject_cast<QComboBox *>(widget) ||
           qobject_cast<QPlainTextEdit *>(widget)))
        enabledDuringRun << widget->objectName();
  });
  h.Ping("example.test");
  enabledDuringRun.sort();
  // View stays, so that the chart can be watched during the run.
  QCOMPARE(enabledDuringRun, (QStringList{"btnCancel", "memData", "mnuChart", "mnuView"}));
  QVERIFY(!h.Button("btnCancel")->isVisible());
  QVERIFY(h.Child<QMenu>("mnuFile")->menuAction()->isEnabled());
  QVERIFY(h.Child<QMenu>("mnuHelp")->menuAction()->isEnabled());
}

void TMainWindowTest::closeWhileIdle() {
  TWindowHarness h;
  ExampleHost(h);
  QVERIFY(h.Show());
  h.Ping("example.test");
  const QStringList before = h.Log();
  QSignalSpy quit(h.Window.get(), &TfrmMainForm::QuitRequested);

  QVERIFY(h.Window->close());
  QCOMPARE(quit.count(), 1);
  QVERIFY(SameLog(h.Log(), before + QStringList{"", "", kShutdown, ""}));
  for (const char *name : {"btnPing", "btnTraceRoute", "btnClear", "btnLogToFile"})
    QVERIFY2(!h.Button(name)->isEnabled(), name);
  QVERIFY(h.Address()->isEnabled());
  QVERIFY(h.Child<QAction>("mnuExit")->isEnabled());
  // Nothing starts a run any more.
  QMetaObject::invokeMethod(h.Window.get(), "btnPingClick");
  QMetaObject::invokeMethod(h.Window.get(), "btnTraceRouteClick");
  QCOMPARE(h.EchoesSent(), 4);
  QCOMPARE(h.Log().size(), before.size() + 4);
  // The application's own closing of its windows, as the quit does it,
  // writes nothing more.
  h.Window->show();
  QVERIFY(h.Window->close());
  QCOMPARE(h.Log().size(), before.size() + 4);
}

void TMainWindowTest::exitWhileIdle() {
  TWindowHarness h;
  QVERIFY(h.Show());
  QSignalSpy quit(h.Window.get(), &TfrmMainForm::QuitRequested);
  h.Child<QAction>("mnuExit")->trigger();
  QCOMPARE(quit.count(), 1);
  // The quit closes the window; that is no close by the user.
  QVERIFY(h.Window->close());
  QVERIFY(h.Log().isEmpty());
}

// The window's activation takes place when the focus comes back from
// another window of the program, not from a message box.
void TMainWindowTest::activationFrom_data() {
  QTest::addColumn<bool>("modal");
  QTest::addColumn<int>("visibleItems");
  QTest::newRow("another window of the program") << false << 9;
  QTest::newRow("a message box") << true << 3;
}

void TMainWindowTest::activationFrom() {
  QFETCH(bool, modal);
  QFETCH(int, visibleItems);

  TWindowHarness h;
  QVERIFY(h.Show());
  h.Address()->setMaxVisibleItems(3);
  QWidget other;
  other.resize(200, 100);
  if (modal)
    other.setWindowModality(Qt::ApplicationModal);
  other.show();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  other.hide();
  h.Window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(h.Window.get()));
  QCOMPARE(h.Address()->maxVisibleItems(), visibleItems);
}

void TMainWindowTest::history_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("entries");

  QTest::newRow("nine, then a tenth") << QStringList{"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "h10"}
                                      << QStringList{"h10", "h9", "h8", "h7", "h6", "h5", "h4", "h3", "h2"};
  QTest::newRow("the fifth used again") << QStringList{"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "h5"}
                                        << QStringList{"h5", "h9", "h8", "h7", "h6", "h4", "h3", "h2", "h1"};
  QTest::newRow("the last of a full history used again")
      << QStringList{"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "h1", "h10"}
      << QStringList{"h10", "h1", "h9", "h8", "h7", "h6", "h5", "h4", "h3"};
  QTest::newRow("Host and host") << QStringList{"host", "Host"} << QStringList{"Host", "host"};
  QTest::newRow("trailing blank") << QStringList{"host", "host "} << QStringList{"host ", "host"};
  QTest::newRow("the same twice") << QStringList{"host", "host"} << QStringList{"host"};
}

void TMainWindowTest::history() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, entries);

  TWindowHarness h;
  QVERIFY(h.Show());
  for (const QString &address : typed) {
    h.Ping(address);
    QCOMPARE(h.Address()->currentText(), address);
  }
  QCOMPARE(h.History(), entries);
}

// Lines wider than the text box: the newest line is in view, and the view
// starts at the left edge, also for a log filled before the window is
// first shown.
void TMainWindowTest::runLogShowsNewestLineFromItsStart() {
  TWindowHarness h;
  ExampleHost(h);
  h.Net.AddReverse("192.0.2.7", QString(300, 'x') + ".example.test");
  auto *log = h.Child<QPlainTextEdit>("memData");
  for (int run = 0; run < 5; ++run)
    h.Ping("example.test");
  QVERIFY(h.Show());
  QTRY_VERIFY(log->verticalScrollBar()->maximum() > 0);
  QCOMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
  QVERIFY(log->horizontalScrollBar()->maximum() > 0);
  QCOMPARE(log->horizontalScrollBar()->value(), 0);

  log->horizontalScrollBar()->setValue(log->horizontalScrollBar()->maximum());
  log->verticalScrollBar()->setValue(0);
  h.Ping("example.test");
  QCOMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
  QCOMPARE(log->horizontalScrollBar()->value(), 0);
  QCOMPARE(h.Log().size(), 6 * 10);
}

// A run repaints only what it changes: the new lines of the run log, its
// scroll bars, the controls it disables and enables and what lies behind
// them. What the screen then shows is what drawing the window afresh gives:
// while the log is shorter than the view, once it fills it, once it is so
// long that a line moves the slider by less than a pixel, and when the view
// comes back from the top to the newest line.
void TMainWindowTest::runLogOnScreenAsDrawnAfresh() {
  TWindowHarness h;
  ExampleHost(h);
  QVERIFY(h.Show());
  auto *log = h.Child<QPlainTextEdit>("memData");
  auto sameAsAfresh = [&] {
    QCoreApplication::processEvents();
    const QImage screen =
        h.Window->screen()->grabWindow(h.Window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return screen == h.Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  for (int run = 0; run < 6; ++run) {
    h.Ping("example.test");
    QVERIFY2(sameAsAfresh(), qPrintable(QStringLiteral("after run %1").arg(run + 1)));
  }
  for (int run = 0; run < 30; ++run)
    h.Ping("example.test");
  QVERIFY(sameAsAfresh());
  log->verticalScrollBar()->setValue(0);
  QVERIFY(sameAsAfresh());
  h.Ping("example.test");
  QCOMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
  QVERIFY(sameAsAfresh());
}

QTEST_MAIN(TMainWindowTest)
#include "MainWindowTest.moc"
