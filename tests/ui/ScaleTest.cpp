// Text grows with the display scale. Run once per scale (the scale is the
// program's first argument, set before the application starts): the ink
// height of a button caption, a run-log line, the help text and an About
// label, in device pixels, is the height drawn at scale 1 times the scale,
// within 15 %. At scale 1 the heights are exactly today's.

#include "GuiHarness.h"

#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <cstring>

using ZdrGuiTest::TWindowHarness;

namespace {

double gScale = 1.0;

// Ink heights at scale 1, in pixels, as drawn with the program's faces.
constexpr int kCaptionInk = 12;    // "&Ping": from the top of "P" to the underline
constexpr int kRunLogInk = 9;      // a reply line
constexpr int kHelpTextInk = 13;   // the help text's first line, 12 point
constexpr int kAboutLabelInk = 11; // "Copyright (C) ..."

// Rows of area (in device pixels) holding a pixel much darker than the
// background: the ink height of the dark text drawn there.
int InkRows(QWidget *widget, const QRect &logicalArea) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = image.devicePixelRatio();
  const QRect area(QPoint(int(logicalArea.left() * ratio), int(logicalArea.top() * ratio)),
                   QPoint(int((logicalArea.right() + 1) * ratio) - 1, int((logicalArea.bottom() + 1) * ratio) - 1));
  int first = -1;
  int last = -1;
  for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
    for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0)
          first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

QString CheckInk(const char *what, int measured, int atScaleOne) {
  qInfo("%s: %d device pixels of ink at scale %g", what, measured, gScale);
  if (gScale == 1.0)
    return measured == atScaleOne
               ? QString()
               : QStringLiteral("%1: %2 pixels, %3 expected").arg(QLatin1String(what)).arg(measured).arg(atScaleOne);
  const double expected = atScaleOne * gScale;
  const double error = std::abs(measured - expected) / expected;
  return error <= 0.15 ? QString()
                       : QStringLiteral("%1 at scale %2: %3 pixels, %4 expected (+-15 %)")
                             .arg(QLatin1String(what))
                             .arg(gScale)
                             .arg(measured)
                             .arg(expected);
}

} // namespace

class ScaleTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void textHeightFollowsTheScale();
};

void ScaleTest::initTestCase() { QCOMPARE(qApp->devicePixelRatio(), gScale); }

void ScaleTest::textHeightFollowsTheScale() {
  TWindowHarness h;
  QVERIFY(h.Show());
  h.Window->memData->AppendLines({QStringLiteral("Reply #1: RTT = 0ms  Bytes = 32  From = 127.0.0.1 (localhost)")});
  auto *btnPing = h.Child<QPushButton>("btnPing");
  // Inside the bevel, where only the caption is drawn.
  const QRect caption = btnPing->rect().adjusted(6, 3, -6, -3);
  // The first line of the view, clear of its frame.
  const QRect firstLine(2, 0, 400, h.Window->memData->fontMetrics().height() + 2);

  TfrmHelpScreen help;
  help.show();
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  auto *helpText = help.findChild<QPlainTextEdit *>(QStringLiteral("memHelpText"));
  const QRect helpLine(2, 0, 600, helpText->fontMetrics().height() + 2);

  TAboutBox about;
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  auto *copyright = about.findChild<QLabel *>(QStringLiteral("Copyright"));

  const QStringList failures =
      QStringList{
          CheckInk("caption", InkRows(btnPing, caption), kCaptionInk),
          CheckInk("run log", InkRows(h.Window->memData->viewport(), firstLine), kRunLogInk),
          CheckInk("help text", InkRows(helpText->viewport(), helpLine), kHelpTextInk),
          CheckInk("About label", InkRows(copyright, copyright->rect()), kAboutLabelInk),
      }
          .filter(QRegularExpression(QStringLiteral(".+")));
  QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

int main(int argc, char **argv) {
  // The scale must be in place before the application reads it.
  if (argc > 1 && std::strncmp(argv[1], "--scale=", 8) == 0) {
    gScale = std::atof(argv[1] + 8);
    qputenv("QT_SCALE_FACTOR", QByteArray(argv[1] + 8));
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    --argc;
    ++argv;
    argv[0] = argv[-1];
  }
  QApplication application(argc, argv);
  ScaleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ScaleTest.moc"
