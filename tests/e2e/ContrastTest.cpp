// Text against its background, measured from screenshots of the real X
// screen: the three windows on whatever theme the caller chose
// (contrast_test.sh: a light and a dark GTK theme through Qt's platform
// theme). For each text, the background is the colour that most of its
// box shows and the text the colour that stands out from it most: the
// core of the glyphs. Every ratio is at least 4.5:1.

#include "GuiHarness.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ZdrGuiTest;

namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double Luminance(QRgb colour) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text's contrast within the box of the screenshot.
double TextContrast(const QImage &shot, const QRect &box) {
  QHash<QRgb, int> counts;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      ++counts[shot.pixel(x, y) & RGB_MASK];
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  double best = 1.0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    best = std::max(best, Contrast(background, it.key()));
  return best;
}

} // namespace

class TContrastTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWindowHarness> FMain;
  std::unique_ptr<TfrmHelpScreen> FHelp;
  std::unique_ptr<TAboutBox> FAbout;

  // Shows the one window, alone on the screen, and takes the screen.
  QImage Shoot(QWidget *window) {
    for (QWidget *other : {static_cast<QWidget *>(FMain->Window.get()), static_cast<QWidget *>(FHelp.get()),
                           static_cast<QWidget *>(FAbout.get())})
      if (other != window)
        other->hide();
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
      return {};
    QTest::qWait(300);
    return window->screen()->grabWindow(0).toImage();
  }

private slots:
  void initTestCase() {
    FMain = std::make_unique<TWindowHarness>();
    FHelp = std::make_unique<TfrmHelpScreen>();
    FAbout = std::make_unique<TAboutBox>();
    FMain->Net.AddHost("example.test", "192.0.2.7");
    FMain->Net.AddReverse("192.0.2.7", "example.test");
    FMain->Net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 3});
    FMain->Ping("example.test");
    qInfo("theme: %s, window %s on %s", qgetenv("GTK_THEME").constData(),
          qPrintable(QApplication::palette().color(QPalette::Window).name()),
          qPrintable(QApplication::palette().color(QPalette::WindowText).name()));
  }
  void cleanupTestCase() {
    FAbout.reset();
    FHelp.reset();
    FMain.reset();
  }

  void text_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<double>("minimum");
    for (const char *name :
         {"lblAddress", "cmbAddress", "btnPing", "btnTraceRoute", "memData", "btnClear", "btnLogToFile", "menuMain"})
      QTest::newRow(name) << "main" << QString(name) << 4.5;
    for (const char *name : {"memHelpText", "btnHelpClose"})
      QTest::newRow(name) << "help" << QString(name) << 4.5;
    for (const char *name : {"ProductName", "Version", "Copyright", "Comments", "Label1", "OKButton"})
      QTest::newRow(name) << "about" << QString(name) << 4.5;
  }
  void text() {
    QFETCH(QString, window);
    QFETCH(QString, widget);
    QFETCH(double, minimum);

    QWidget *top = window == "help"    ? static_cast<QWidget *>(FHelp.get())
                   : window == "about" ? static_cast<QWidget *>(FAbout.get())
                                       : static_cast<QWidget *>(FMain->Window.get());
    QWidget *control = top->findChild<QWidget *>(widget);
    QVERIFY(control);
    const QImage shot = Shoot(top);
    QVERIFY(!shot.isNull());
    // The part of the control that holds its text, away from bevels and
    // scroll bars.
    QRect box(control->mapToGlobal(QPoint(0, 0)), control->size());
    if (qobject_cast<QPushButton *>(control))
      box.adjust(6, 6, -6, -6);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(control))
      box = QRect(edit->viewport()->mapToGlobal(QPoint(0, 0)), QSize(edit->viewport()->width(), 40));
    else if (auto *combo = qobject_cast<QComboBox *>(control))
      box = QRect(combo->lineEdit()->mapToGlobal(QPoint(0, 0)), combo->lineEdit()->size()).adjusted(1, 1, -1, -1);
    else if (qobject_cast<QMenuBar *>(control))
      box.setWidth(100);
    const qreal ratio = top->devicePixelRatioF();
    box = QRect((box.topLeft() * ratio), box.size() * ratio).intersected(shot.rect());
    const double contrast = TextContrast(shot, box);
    qInfo("%s: %.2f:1", qPrintable(widget), contrast);
    QVERIFY2(contrast >= minimum, qPrintable(QStringLiteral("%1: %2:1").arg(widget).arg(contrast, 0, 'f', 2)));
  }
};

QTEST_MAIN(TContrastTest)
#include "ContrastTest.moc"
