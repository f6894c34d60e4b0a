// How the windows look and present themselves: the colours of panels,
// labels and text as drawn, the keyboard-focus cue on buttons, and the
// names the accessibility interface gives the controls.

#include "GuiHarness.h"

#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using ZdrGuiTest::TWindowHarness;

namespace {

// The exact colours the panels and the label are expected to draw; QCOMPARE on QColor needs every
// channel to match, so any shading the style adds to a panel fails the test.
const QColor kTeal(0, 128, 128);
const QColor kDesktop(58, 110, 165);
const QColor kWhite(255, 255, 255);

// Each call renders the widget afresh, so a later call sees any change in focus or text.
// Converting to RGB32 makes pixel() values comparable and lets two grabs be compared as whole
// images.
QImage Drawn(QWidget *widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Sum of the absolute channel differences, with alpha ignored: teal (0,128,128) against white
// (255,255,255) gives 255 + 127 + 127 = 509.
int Distance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The colour of a pixel well inside the widget, away from bevels and text.
QColor Inside(QWidget *widget, QPoint at) { return QColor(Drawn(widget).pixel(at)); }

// The ink of whatever is written on a widget: among the pixels inside
// area, the one that differs most from the background colour.
QColor Ink(QWidget *widget, const QRect &area, QColor background) {
  // One grab serves the whole scan; QRect's bottom() and right() are inclusive, so every pixel of
  // area is visited.
  const QImage image = Drawn(widget);
  QColor ink = background;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor here(image.pixel(x, y));
      // Only a strictly larger distance replaces the candidate, so ties keep the first pixel in
      // row order. An area holding nothing but background returns background itself.
      if (Distance(here, background) > Distance(ink, background))
        ink = here;
    }
  return ink;
}

QString Name(QWidget *widget) {
  // With no interface, a placeholder comes back instead of a name, so the comparison fails with a
  // readable value.
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QAccessible::Role Role(QWidget *widget) {
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->role() : QAccessible::NoRole;
}

} // namespace

class LookTest : public QObject {
  Q_OBJECT

private slots:
  void mainWindowColours();
  void helpAndAboutColours();
  void focusedButtonLooksDifferentFromDefault();
  void accessibleNames();
};

// Points are in each widget's own coordinates. (40,30) in pnlAddress lies left of the label at x
// 114 and above the buttons at y 60. (20,450) in pnlData lies below memData's 416-pixel height and
// left of btnClear.
void LookTest::mainWindowColours() {
  TWindowHarness h;
  QVERIFY(h.Show());
  const QPalette system = QGuiApplication::palette();
  auto *pnlAddress = h.Child<QWidget>("pnlAddress");
  auto *pnlData = h.Child<QWidget>("pnlData");
  auto *lblAddress = h.Child<QLabel>("lblAddress");
  auto *btnPing = h.Child<QPushButton>("btnPing");
  // Gives the viewport's top rows text for Ink to find.
  h.Window->memData->AppendLines({QStringLiteral("Reply #1: RTT = 0ms  Bytes = 32  From = 127.0.0.1 (localhost)")});
  QWidget *viewport = h.Window->memData->viewport();

  QCOMPARE(Inside(pnlAddress, QPoint(40, 30)), kTeal);
  QCOMPARE(Inside(pnlData, QPoint(20, 450)), kDesktop);
  // "Address:" in the system's window colour, white, on the teal.
  QCOMPARE(system.color(QPalette::Base), kWhite);
  QCOMPARE(Ink(lblAddress, lblAddress->rect(), kTeal), kWhite);
  // (700,300) lies right of the single line's end and below it, where only the base colour shows.
  QCOMPARE(Inside(viewport, QPoint(700, 300)), system.color(QPalette::Base));
  QCOMPARE(Ink(viewport, QRect(0, 0, 300, 20), system.color(QPalette::Base)), system.color(QPalette::Text));
  // The 8 and 6 pixel insets keep the bevel out of the scan: a 75x25 button leaves 59x13 pixels.
  QCOMPARE(Ink(btnPing, btnPing->rect().adjusted(8, 6, -8, -6), system.color(QPalette::Button)),
           system.color(QPalette::ButtonText));
}

void LookTest::helpAndAboutColours() {
  const QPalette system = QGuiApplication::palette();
  TfrmHelpScreen help;
  help.show();
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  auto *text = help.findChild<QPlainTextEdit *>(QStringLiteral("memHelpText"));
  QVERIFY(text);
  // Below the help text, where only the window's own background shows.
  QCOMPARE(Inside(&help, QPoint(5, 500)), system.color(QPalette::Button));
  QCOMPARE(Ink(text->viewport(), QRect(0, 0, 300, 20), system.color(QPalette::Base)), system.color(QPalette::Text));

  TAboutBox about;
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  auto *panel = about.findChild<QWidget *>(QStringLiteral("Panel1"));
  auto *copyright = about.findChild<QLabel *>(QStringLiteral("Copyright"));
  QVERIFY(panel && copyright);
  QCOMPARE(Inside(&about, QPoint(4, 190)), system.color(QPalette::Button));
  QCOMPARE(Inside(panel, QPoint(20, 150)), system.color(QPalette::Button));
  QCOMPARE(Ink(copyright, copyright->rect(), system.color(QPalette::Button)), system.color(QPalette::WindowText));
}

// A default button that has the focus and the same button without it: the
// focus alone must change what is drawn.
void LookTest::focusedButtonLooksDifferentFromDefault() {
  // Returns an empty string on success and otherwise the reason, so the QCOMPARE against QString()
  // prints why it failed. Focus is moved away first so the unfocused picture really lacks focus.
  const auto differs = [](QWidget *window, QPushButton *button, QWidget *elsewhere) {
    window->show();
    if (!QTest::qWaitForWindowActive(window))
      return QStringLiteral("window not active");
    elsewhere->setFocus();
    if (button->hasFocus())
      return QStringLiteral("focus not moved away");
    const QImage unfocused = Drawn(button);
    button->setFocus();
    if (!button->hasFocus())
      return QStringLiteral("no focus");
    const QImage focused = Drawn(button);
    return focused != unfocused ? QString() : QStringLiteral("focused and unfocused look the same");
  };

  TWindowHarness h;
  auto *btnPing = h.Child<QPushButton>("btnPing");
  // The button stays default in both pictures, so any difference comes from focus alone.
  QVERIFY(btnPing->isDefault());
  QCOMPARE(differs(h.Window.get(), btnPing, h.Child<QWidget>("cmbAddress")), QString());
  QCOMPARE(differs(h.Window.get(), h.Child<QPushButton>("btnClear"), h.Child<QWidget>("cmbAddress")), QString());

  TfrmHelpScreen help;
  auto *close = help.findChild<QPushButton *>(QStringLiteral("btnHelpClose"));
  QCOMPARE(differs(&help, close, help.findChild<QWidget *>(QStringLiteral("memHelpText"))), QString());

  TAboutBox about;
  auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
  // The About window has no other control that takes the focus: a label
  // is given it for the comparison.
  auto *label = about.findChild<QLabel *>(QStringLiteral("Copyright"));
  // A label takes no focus by default; without StrongFocus, setFocus would leave the focus on OK
  // and the check would report that the focus did not move away.
  label->setFocusPolicy(Qt::StrongFocus);
  QCOMPARE(differs(&about, ok, label), QString());
}

void LookTest::accessibleNames() {
  TWindowHarness h;
  TfrmHelpScreen help;
  TAboutBox about;
  // Each control with the name and role its accessibility interface must report.
  const struct {
    QWidget *Control;
    const char *Name;
    QAccessible::Role Role;
  } cases[] = {
      {h.Child<QWidget>("cmbAddress"), "Address", QAccessible::ComboBox},
      {h.Window->memData, "Run log", QAccessible::EditableText},
      {h.Child<QWidget>("btnPing"), "Ping", QAccessible::Button},
      {h.Child<QWidget>("btnTraceRoute"), "TraceRoute", QAccessible::Button},
      {h.Child<QWidget>("btnCancel"), "Cancel", QAccessible::Button},
      {h.Child<QWidget>("btnClear"), "Clear Data", QAccessible::Button},
      {h.Child<QWidget>("btnLogToFile"), "Log To File", QAccessible::Button},
      {help.findChild<QWidget *>(QStringLiteral("memHelpText")), "Help text", QAccessible::EditableText},
      {help.findChild<QWidget *>(QStringLiteral("btnHelpClose")), "Close", QAccessible::Button},
      {about.findChild<QWidget *>(QStringLiteral("OKButton")), "OK", QAccessible::Button},
  };
  for (const auto &c : cases) {
    // Stops with the case's name when the control was not found, before its name and role are
    // read.
    QVERIFY2(c.Control, c.Name);
    QCOMPARE(Name(c.Control), QString::fromLatin1(c.Name));
    QCOMPARE(Role(c.Control), c.Role);
  }
}

// QTEST_MAIN creates the application and runs the private slots. The moc include supplies the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(LookTest)
#include "LookTest.moc"
