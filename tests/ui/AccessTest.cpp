// The windows to assistive technology and to the keyboard, on the
// offscreen platform: the accessible tree (widget -> role, name,
// description) of all three windows, and a table of keys.

#include "GuiHarness.h"
#include "ui/RoundTripChart.h"
#include "ui/frmAbout.h"
#include "ui/frmChart.h"
#include "ui/frmHelp.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <functional>
#include <memory>

using namespace ZdrGuiTest;

// Lets the role column of the data tables carry a QAccessible::Role, which QTest::addColumn and
// QFETCH need as a registered meta-type.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Every object under the interface, the interface first.
void Walk(QAccessibleInterface *node, const std::function<void(QAccessibleInterface *)> &visit) {
  // A null or invalid interface ends that branch without a visit, so the walk never calls visit on
  // an interface it cannot read.
  if (!node || !node->isValid())
    return;
  // Pre-order: a node is visited before its children, so the root comes first and parents come
  // before what they hold.
  visit(node);
  for (int k = 0; k < node->childCount(); ++k)
    Walk(node->child(k), visit);
}

// How a failure names an object: its widget's object name or class.
QString Describe(QAccessibleInterface *node) {
  // An interface need not rest on a QObject, so the class falls back to "?" and the name to empty
  // when object() is null.
  QObject *object = node->object();
  const QString name = object ? object->objectName() : QString();
  // Gives lines such as "QPushButton 'btnPing' (role N)", one per unnamed object in the failure
  // message of everyReachableObjectHasAName.
  return QStringLiteral("%1 '%2' (role %3)")
      .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"), name)
      .arg(int(node->role()));
}

} // namespace

// Each test function and data row gets a fresh main window (with its simulated network), help
// window and about box from init, and loses them in cleanup.
class TAccessTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindowHarness> FMain;
  // The help and about windows are made directly, not through the main window's menus, and shown
  // by Present where a test needs them shown.
  std::unique_ptr<TfrmHelpScreen> FHelp;
  std::unique_ptr<TAboutBox> FAbout;

  // The chart window, made by View as the user makes it.
  TfrmChart *Chart() const {
    // Each call triggers View's chart item and then finds the chart among the top-level widgets;
    // null when no top-level widget is a TfrmChart.
    FMain->Child<QAction>("mnuChart")->trigger();
    for (QWidget *top : QApplication::topLevelWidgets())
      if (auto *chart = qobject_cast<TfrmChart *>(top))
        return chart;
    return nullptr;
  }

  // "chart", "help" and "about" pick those windows; any other name, "main" included, picks the
  // main window.
  QWidget *Window(const QString &which) const {
    if (which == "chart")
      return Chart();
    if (which == "help")
      return FHelp.get();
    if (which == "about")
      return FAbout.get();
    return FMain->Window.get();
  }

  // The widget a row names: an object name within the window, or one of
  // the parts of the address box that have none.
  QObject *Object(const QString &which, const QString &name) const {
    QWidget *window = Window(which);
    // The row name "window" stands for the top-level window itself rather than a child.
    if (name == "window")
      return window;
    // The combo box's line edit and its history list carry no object names, so they are reached
    // through the combo box.
    if (name == "cmbAddress editor")
      return FMain->Address()->lineEdit();
    if (name == "cmbAddress list")
      return FMain->Address()->view();
    // findChild searches all descendants by object name and gives null when none matches, which
    // accessibleTree reports with the widget's name.
    return window->findChild<QObject *>(name);
  }

private slots:
  // Qt Test calls init before each test function and before each of its data rows, so no row sees
  // state left by another.
  void init() {
    FMain = std::make_unique<TWindowHarness>();
    FHelp = std::make_unique<TfrmHelpScreen>();
    FAbout = std::make_unique<TAboutBox>();
  }
  // Torn down in reverse order of creation: the about box, the help window, then the main window's
  // harness.
  void cleanup() {
    FAbout.reset();
    FHelp.reset();
    FMain.reset();
  }

  void accessibleTree_data();
  void accessibleTree();
  void everyReachableObjectHasAName_data();
  void everyReachableObjectHasAName();
  void keys_data();
  void keys();
  void chartTable();
  void chartTabOrder();
};

void TAccessTest::accessibleTree_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("widget");
  QTest::addColumn<QAccessible::Role>("role");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");

  // The description defaults to empty, and accessibleTree compares it exactly, so a row without
  // one asserts that the widget has no description.
  const auto row = [](const char *window, const char *widget, QAccessible::Role role, const char *name,
                      const char *description = "") {
    // The row is named "window widget", for example "main btnPing", which keeps every row's name
    // unique.
    QTest::addRow("%s %s", window, widget)
        << QString(window) << QString(widget) << role << QString(name) << QString(description);
  };
  row("main", "window", QAccessible::Window, "Zeruzo Devo Roraz Utility");
  row("main", "menuMain", QAccessible::MenuBar, "Menu");
  row("main", "mnuFile", QAccessible::PopupMenu, "File");
  row("main", "mnuView", QAccessible::PopupMenu, "View");
  row("main", "mnuHelp", QAccessible::PopupMenu, "Help");
  row("main", "pnlAddress", QAccessible::Pane, "Address");
  row("main", "lblAddress", QAccessible::StaticText, "Address:");
  row("main", "cmbAddress", QAccessible::ComboBox, "Address");
  row("main", "cmbAddress editor", QAccessible::EditableText, "Address");
  // The history list is checked although it stays hidden until the user opens the list.
  row("main", "cmbAddress list", QAccessible::List, "Address history");
  row("main", "btnPing", QAccessible::Button, "Ping");
  row("main", "btnTraceRoute", QAccessible::Button, "TraceRoute");
  row("main", "btnCancel", QAccessible::Button, "Cancel");
  row("main", "pnlData", QAccessible::Pane, "Results");
  row("main", "memData", QAccessible::EditableText, "Run log");
  row("main", "btnClear", QAccessible::Button, "Clear Data");
  row("main", "btnLogToFile", QAccessible::Button, "Log To File");
  row("help", "window", QAccessible::Window, "Zeruzo Devo Roraz Help");
  row("help", "memHelpText", QAccessible::EditableText, "Help text");
  row("help", "btnHelpClose", QAccessible::Button, "Close");
  row("chart", "window", QAccessible::Window, "Zeruzo Devo Roraz Chart");
  row("chart", "chartRoundTrips", QAccessible::Table, "Round-trip times",
      "A row for each hop or echo: its number, round-trip time, address and name");
  row("chart", "lblReading", QAccessible::StaticText, "No run yet.", "What the run means");
  row("chart", "btnChartSave", QAccessible::Button, "Save Picture…");
  row("chart", "btnChartClose", QAccessible::Button, "Close");
  row("about", "window", QAccessible::Dialog, "About");
  row("about", "Panel1", QAccessible::Pane, "Product information");
  row("about", "Panel1Bevel", QAccessible::Pane, "Bevel");
  row("about", "ProgramIcon", QAccessible::Graphic, "Program icon");
  row("about", "ProductName", QAccessible::StaticText, "Zeruzo Devo Roraz");
  row("about", "Version", QAccessible::StaticText, "Program version: 1.0");
  row("about", "Copyright", QAccessible::StaticText, "Copyright (C) 2026 Zeruzo Devo Roraz Project");
  row("about", "Comments", QAccessible::StaticText, "All rights reserved.");
  row("about", "Label1", QAccessible::StaticText, "Web address: https://zeruzodevororaz.org/");
  row("about", "OKButton", QAccessible::Button, "OK");
}

void TAccessTest::accessibleTree() {
  QFETCH(QString, window);
  QFETCH(QString, widget);
  QFETCH(QAccessible::Role, role);
  QFETCH(QString, name);
  QFETCH(QString, description);

  // For the "chart" rows this makes the chart window through the View menu first.
  QObject *object = Object(window, widget);
  QVERIFY2(object, qPrintable(widget));
  QAccessibleInterface *node = QAccessible::queryAccessibleInterface(object);
  QVERIFY(node);
  // Role, name and description are each compared exactly, so a changed label or tooltip text fails
  // here.
  QCOMPARE(node->role(), role);
  QCOMPARE(node->text(QAccessible::Name), name);
  QCOMPARE(node->text(QAccessible::Description), description);
}

void TAccessTest::everyReachableObjectHasAName_data() {
  QTest::addColumn<QString>("window");
  QTest::newRow("main") << "main";
  QTest::newRow("help") << "help";
  QTest::newRow("about") << "about";
  QTest::newRow("chart") << "chart";
}

// What the user can reach, by the keyboard or by a screen reader's review:
// every shown object that is not a mere filler or separator, and the
// hidden popup menus and the address history, which show when opened.
void TAccessTest::everyReachableObjectHasAName() {
  QFETCH(QString, window);
  QWidget *top = Window(window);
  // The window is shown so that the invisible state of each object reflects what a user would
  // actually see.
  top->show();
  QVERIFY(QTest::qWaitForWindowExposed(top));
  QList<QAccessibleInterface *> roots{QAccessible::queryAccessibleInterface(top)};
  // The main window's menus and the combo box's popup stay hidden until opened, so each becomes a
  // root of its own and is walked even though it is hidden.
  if (window == "main") {
    for (QObject *popup : {static_cast<QObject *>(FMain->Window->findChild<QMenu *>("mnuFile")),
                           static_cast<QObject *>(FMain->Window->findChild<QMenu *>("mnuView")),
                           static_cast<QObject *>(FMain->Window->findChild<QMenu *>("mnuHelp")),
                           static_cast<QObject *>(FMain->Address()->view()->window())})
      roots << QAccessible::queryAccessibleInterface(popup);
  }
  QStringList unnamed;
  for (QAccessibleInterface *root : roots) {
    Walk(root, [&](QAccessibleInterface *node) {
      const QAccessible::Role role = node->role();
      // Fillers, separators and notifications are left out whatever their names.
      if (role == QAccessible::Client || role == QAccessible::Separator || role == QAccessible::Notification)
        return;
      // Hidden descendants are skipped, but not the roots themselves and not lists, so the closed
      // menus and the address history are still checked.
      if (node != root && node->state().invisible && role != QAccessible::List)
        return;
      // Every unnamed object is collected before the check, so one failure lists all of them.
      if (node->text(QAccessible::Name).isEmpty())
        unnamed << Describe(node);
    });
  }
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
}

// Window, state, key -> effect. Keys go to the focused widget, as typed.
void TAccessTest::keys_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("state");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("effect");

  const auto row = [](const char *window, const char *state, Qt::Key key, Qt::KeyboardModifiers modifiers,
                      const char *effect) {
    // The row name puts the keys into words, so the modifier loop below yields distinct rows such
    // as "main, during a ping, Shift+Esc".
    QTest::addRow("%s, %s, %s", window, state, qPrintable(QKeySequence(int(modifiers) | key).toString()))
        << QString(window) << QString(state) << int(key) << int(modifiers) << QString(effect);
  };
  row("help", "open", Qt::Key_Escape, {}, "window hidden");
  row("help", "text focused", Qt::Key_Escape, {}, "window hidden");
  row("about", "open", Qt::Key_Escape, {}, "window hidden");
  row("main", "during a ping", Qt::Key_Escape, {}, "run cancelled");
  row("main", "idle", Qt::Key_Escape, {}, "nothing");
  // Escape with a modifier is another key (Alt+Escape, Ctrl+Escape are the
  // desktop's): it cancels nothing and closes nothing.
  for (const Qt::KeyboardModifier modifier :
       {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
    row("main", "during a ping", Qt::Key_Escape, modifier, "run goes on");
    row("main", "during a ping, log focused", Qt::Key_Escape, modifier, "run goes on");
    row("help", "open", Qt::Key_Escape, modifier, "window stays");
    row("about", "open", Qt::Key_Escape, modifier, "window stays");
  }
  row("main", "during a ping, log focused", Qt::Key_Escape, {}, "run cancelled");
  row("main", "log after a run, caret at its start", Qt::Key_Down, {}, "caret on the second line");
  row("main", "log after a run, caret at its start", Qt::Key_Down, Qt::ShiftModifier, "first line selected");
  row("main", "log after a run, caret at its start", Qt::Key_A, Qt::ControlModifier, "all selected");
  row("help", "text focused", Qt::Key_Down, {}, "caret on the second line");
  row("help", "text focused", Qt::Key_PageDown, {}, "scrolled down");
  row("help", "text focused", Qt::Key_End, Qt::ControlModifier, "at the end");
  row("help", "text at its end", Qt::Key_Home, Qt::ControlModifier, "at the start");
  row("help", "text at its end", Qt::Key_PageUp, {}, "scrolled up");
}

void TAccessTest::keys() {
  QFETCH(QString, window);
  QFETCH(QString, state);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, effect);

  // The key goes to whichever widget holds focus, so each state's set-up decides where it lands.
  const auto type = [&] {
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  };
  FMain->Net.AddHost("example.test", "192.0.2.7");
  FMain->Net.AddReverse("192.0.2.7", "example.test");
  FMain->Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});

  QPlainTextEdit *text = nullptr; // the text box the keys act on
  if (window == "main") {
    QVERIFY(FMain->Show());
    text = FMain->Window->findChild<QPlainTextEdit *>("memData");
    if (state.startsWith("during a ping")) {
      const bool logFocused = state.endsWith("log focused");
      // The key is typed while the ping runs, at the harness's point 1: a cancel there leaves one
      // echo sent, an ignored key leaves the full four.
      FMain->During(1, [&, logFocused] {
        if (logFocused)
          text->setFocus();
        type();
      });
      // Ping returns only after the run ends, so the checks below see the finished log.
      FMain->Ping("example.test");
    } else if (state.startsWith("log after a run")) {
      FMain->Ping("example.test");
      text->setFocus();
      // Control+Home puts the caret at the start of the log before the key under test.
      QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
      type();
    } else {
      // With no run going, Escape must leave the window shown and the log empty.
      type();
    }
  } else {
    QWidget *top = Window(window);
    // The conditional is used only for its effect: it presents the help window or the about box.
    window == "help" ? FHelp->Present() : FAbout->Present();
    QVERIFY(QTest::qWaitForWindowActive(top));
    // The about box's rows check only whether the window is shown, so the help text here serves
    // the help rows.
    text = FHelp->memHelpText;
    if (state.startsWith("text")) {
      // From Close, the window's first focus, to the text.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), text);
      // Starting at the end gives Control+Home and PageUp something to move back from.
      if (state == "text at its end")
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    }
    type();
  }

  // Scroll bar, caret and text are read after the key, for whichever effect is checked below.
  const QScrollBar *scroll = text->verticalScrollBar();
  const QTextCursor caret = text->textCursor();
  // The text split on newlines lines up with the caret's block numbers: block k is lines[k].
  const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
  if (effect == "window hidden") {
    QVERIFY(Window(window)->isHidden());
  } else if (effect == "run cancelled") {
    QVERIFY2(FMain->Log().contains("********** Ping Aborted by User **********"), qPrintable(FMain->Log().join('\n')));
    QCOMPARE(FMain->EchoesSent(), 1);
  } else if (effect == "window stays") {
    QVERIFY(Window(window)->isVisible());
  } else if (effect == "run goes on") {
    QVERIFY2(!FMain->Log().contains("********** Ping Aborted by User **********"), qPrintable(FMain->Log().join('\n')));
    // Four echoes sent and the end line in the log mean the run finished untouched.
    QCOMPARE(FMain->EchoesSent(), 4);
    QVERIFY(FMain->Log().contains("---------- End of Ping for example.test ----------"));
  } else if (effect == "nothing") {
    QVERIFY(FMain->Window->isVisible());
    QVERIFY(FMain->Log().isEmpty());
  } else if (effect == "caret on the second line") {
    QCOMPARE(caret.blockNumber(), 1);
    QVERIFY(!caret.hasSelection());
  } else if (effect == "first line selected") {
    // selectedText marks line breaks with U+2029, so Shift+Down from the start selects the first
    // line plus one separator.
    QCOMPARE(caret.selectedText(), lines.first() + QChar(QChar::ParagraphSeparator));
  } else if (effect == "all selected") {
    // Control+A selects the whole log, which split at the separators gives back every line.
    QCOMPARE(caret.selectedText().split(QChar(QChar::ParagraphSeparator)), lines);
  } else if (effect == "scrolled down") {
    QVERIFY(scroll->value() > 0);
    QVERIFY(caret.blockNumber() > 1);
  } else if (effect == "at the end") {
    QCOMPARE(scroll->value(), scroll->maximum());
    QCOMPARE(caret.blockNumber(), int(lines.size()) - 1);
  } else if (effect == "at the start") {
    QCOMPARE(scroll->value(), 0);
    QCOMPARE(caret.blockNumber(), 0);
  } else if (effect == "scrolled up") {
    QVERIFY(scroll->value() < scroll->maximum());
    QVERIFY(caret.blockNumber() < int(lines.size()) - 1);
  } else {
    // A misspelled effect in the data table fails here rather than passing unchecked.
    QFAIL(qPrintable("no such effect: " + effect));
  }
}

// The chart as a table after a trace through a silent router: a row per
// hop, and the reading as the text of its label.
void TAccessTest::chartTable() {
  // Hop 1 is a router answering after 1 ms, hop 2 never answers and has no reverse name, and the
  // destination answers at hop 3 after 9 ms.
  FMain->Net.AddHost("far.test", "203.0.113.9");
  FMain->Net.AddReverse("203.0.113.9", "far.test");
  FMain->Net.AddReverse("10.0.1.254", "r1.test");
  FMain->Net.AddRoute("203.0.113.9",
                      {{"10.0.1.254", TIdSimNetwork::TimeExceeded, 1}, {"10.0.2.254", TIdSimNetwork::Silent, 2}},
                      {TIdSimNetwork::EchoReply, 9});
  QVERIFY(FMain->Show());
  FMain->TraceRoute("far.test");
  // The chart is opened after the trace, so it shows that trace.
  TfrmChart *chart = Chart();
  QVERIFY(QTest::qWaitForWindowExposed(chart));

  QAccessibleInterface *node = QAccessible::queryAccessibleInterface(chart->chartRoundTrips);
  QAccessibleTableInterface *table = node->tableInterface();
  QVERIFY(table);
  const QList<QStringList> expected{{"1", "1 ms", "10.0.1.254", "r1.test"},
                                    {"2", "no answer", "", ""},
                                    {"3", "9 ms", "203.0.113.9", "far.test"}};
  // One row per hop: the silent router gets a row with "no answer" and empty address and name.
  QCOMPARE(table->rowCount(), int(expected.size()));
  QCOMPARE(table->columnCount(), 4);
  QCOMPARE((QStringList{table->columnDescription(0), table->columnDescription(1), table->columnDescription(2),
                        table->columnDescription(3)}),
           (QStringList{"Number", "Round-trip time", "Address", "Name"}));
  for (int row = 0; row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) {
      QAccessibleInterface *cell = table->cellAt(row, column);
      QVERIFY(cell && cell->isValid());
      QCOMPARE(cell->role(), QAccessible::Cell);
      QCOMPARE(cell->parent(), node);
      // Cells are children in row-major order: row 2, column 3 is child 2 * 4 + 3 = 11.
      QCOMPARE(node->indexOfChild(cell), row * 4 + column);
      cells << cell->text(QAccessible::Name);
    }
    QCOMPARE(cells, expected[row]);
  }
  // Three rows of four cells make twelve children, so the table has no other children.
  QCOMPARE(node->childCount(), 12);
  QCOMPARE(QAccessible::queryAccessibleInterface(chart->lblReading)->text(QAccessible::Name),
           QString("The destination 203.0.113.9 answered at hop 3, after 9 ms. Hop 2 did not answer, but later hops "
                   "did: that router does not answer probes, which is common and harmless."));
}

// Tab goes round the chart window: the table, the reading, Save Picture,
// Close.
void TAccessTest::chartTabOrder() {
  // The chart window here is opened without any run.
  TfrmChart *chart = Chart();
  QVERIFY(QTest::qWaitForWindowActive(chart));
  chart->chartRoundTrips->setFocus();
  QStringList order{QApplication::focusWidget()->objectName()};
  // Four Tabs from the table pass the three other stops and come back round, giving five names.
  for (int k = 0; k < 4; ++k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(order, (QStringList{"chartRoundTrips", "lblReading", "btnChartSave", "btnChartClose", "chartRoundTrips"}));
}

// QTEST_MAIN provides main, which makes the application and runs every private slot of TAccessTest
// as a test.
QTEST_MAIN(TAccessTest)
#include "AccessTest.moc"
