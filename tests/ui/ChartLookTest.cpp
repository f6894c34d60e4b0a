// The chart as pictures, on the offscreen platform: for a few run shapes on
// a light, a dark and a high-contrast palette, at scales 1 and 2, where the
// marks are and what colour they have, and the contrast of its colours.

#include "runs/RunChartModel.h"
#include "ui/RoundTripChart.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <cstdint>
#include <functional>
#include <vector>

// Registers QPalette as a metatype so that `QTest::addColumn<QPalette>` can carry a palette in the
// data rows of both tests.
Q_DECLARE_METATYPE(QPalette)

namespace {

using TRunKind = TEchoRunWatcher::TRunKind;

// One hop or echo of a run fed to the model: its kind and time.
struct TEcho {
  // Becomes the echo's `ReplyKind`; `rkTimedOut` marks a silent hop or a lost ping.
  TReplyKind Kind;
  // Fed as the round trip time; the expected heights in the rows are this time over the chart's
  // top time.
  std::uint32_t Ms;
  // Fed as the reply address; route changes between two runs are told apart by it.
  const char *From;
};
using TEchoes = std::vector<TEcho>;

// Gives the model one complete run to far.test at 203.0.113.9. Calling it twice leaves the first
// run as the previous run, which `marks` draws faintly behind the current one.
void Feed(TRunChartModel &model, TRunKind kind, const TEchoes &echoes) {
  model.RunBegan(kind, "far.test", QString("203.0.113.9"));
  std::int32_t number = 0;
  for (const TEcho &echo : echoes) {
    TReplyStatus status;
    status.ReplyKind = echo.Kind;
    status.RoundTripMs = echo.Ms;
    status.ReplyAddress = echo.From;
    // Pre-increment numbers the echoes from 1, so the third echo is hop 3.
    model.EchoReported(++number, status, std::nullopt);
  }
  model.RunEnded(TEchoRunWatcher::TRunEnd::Completed, {});
}

// Active and Inactive get the same colours, so the picture does not depend on whether the chart
// has focus. Base and Window share one colour, and Text and WindowText share another.
QPalette Palette(QColor base, QColor text, QColor highlight, QColor link, QColor placeholder) {
  QPalette palette;
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, base);
    palette.setColor(group, QPalette::Window, base);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Highlight, highlight);
    palette.setColor(group, QPalette::Link, link);
    palette.setColor(group, QPalette::PlaceholderText, placeholder);
  }
  return palette;
}

// Near enough for an antialiased edge: every channel within 48 of 255.
bool Near(const QColor &a, const QColor &b) {
  return std::abs(a.red() - b.red()) <= 48 && std::abs(a.green() - b.green()) <= 48 &&
         std::abs(a.blue() - b.blue()) <= 48;
}

// The image holds `scale` device pixels per logical pixel, and its device pixel ratio lets the
// widget paint in logical coordinates. A logical point p is therefore read at p × scale; at scale
// 2, (10, 20) is pixel (20, 40).
QImage Picture(QWidget &widget, int scale) {
  QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  widget.render(&image);
  return image;
}

// The one timed-out echo used for every silent hop and lost ping below.
const TEcho kSilent{rkTimedOut, 5000, "0.0.0.0"};

} // namespace

// Both are data column types, so QTest needs them as metatypes.
Q_DECLARE_METATYPE(TEchoes)
Q_DECLARE_METATYPE(TRunKind)

class TChartLookTest : public QObject {
  Q_OBJECT

private slots:
  void marks_data();
  void marks();
  void contrast_data();
  void contrast();
  void smallestSize();
};

// Gives 2 palettes × 2 scales × 4 run shapes, which is 16 rows.
void TChartLookTest::marks_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<int>("scale");
  QTest::addColumn<TRunKind>("kind");
  QTest::addColumn<TEchoes>("echoes");
  // The destination's time as a share of the chart's top time, or -1.
  QTest::addColumn<double>("destinationHeight");
  // A run before it to the same address, drawn faintly behind it.
  QTest::addColumn<TEchoes>("before");

  const QPalette light = Palette(Qt::white, Qt::black, QColor("#308cc6"), QColor("#0000ff"), QColor("#7f7f7f"));
  const QPalette dark =
      Palette(QColor("#232323"), QColor("#e6e6e6"), QColor("#2a82da"), QColor("#4da3ff"), QColor("#6f6f6f"));
  // Hop 1 answers in 2 ms, hop 2 is silent and the destination answers at hop 3 in 9 ms. The 0.9
  // given for it implies a top time of 10 ms, since 9 / 0.9 = 10.
  const TEchoes silentHop{{rkTtlExceeded, 2, "10.0.1.254"}, kSilent, {rkEchoReply, 9, "203.0.113.9"}};
  // Used as the run before `silentHop`: only hop 1's address differs, so exactly one route change
  // at hop 1 is expected. Its hop 2 at 6 ms is the ring checked at 0.6 of the height.
  const TEchoes movedHop1{{rkTtlExceeded, 5, "10.0.9.254"}, {rkTtlExceeded, 6, "10.0.2.254"},
                          {rkEchoReply, 8, "203.0.113.9"}};
  TEchoes silentTail{{rkTtlExceeded, 3, "10.0.1.254"}, {rkTtlExceeded, 4, "10.0.2.254"}};
  // k runs from 3 to 30, adding 28 silent echoes after the two routers, which makes 30 echoes in
  // all.
  for (int k = 3; k <= 30; ++k)
    silentTail.push_back(kSilent);
  // The answers at 40 and 60 ms with 0.4 given for the first imply a top time of 100 ms, so the 60
  // ms echo sits at 0.6.
  const TEchoes lossyPing{{rkEchoReply, 40, "203.0.113.9"}, kSilent, {rkEchoReply, 60, "203.0.113.9"}, kSilent};

  for (const auto &[name, palette] : {std::pair{"light", light}, std::pair{"dark", dark}}) {
    for (int scale : {1, 2}) {
      QTest::addRow("%s, scale %d, silent hop 2, destination at hop 3", name, scale)
          << palette << scale << TRunKind::TraceRoute << silentHop << 0.9 << TEchoes{};
      QTest::addRow("%s, scale %d, hop 1 answered from elsewhere the run before", name, scale)
          << palette << scale << TRunKind::TraceRoute << silentHop << 0.9 << movedHop1;
      QTest::addRow("%s, scale %d, silent tail to hop 30", name, scale)
          << palette << scale << TRunKind::TraceRoute << silentTail << -1.0 << TEchoes{};
      QTest::addRow("%s, scale %d, ping with losses", name, scale)
          << palette << scale << TRunKind::Ping << lossyPing << 0.4 << TEchoes{};
    }
  }
}

void TChartLookTest::marks() {
  QFETCH(QPalette, palette);
  QFETCH(int, scale);
  QFETCH(TRunKind, kind);
  QFETCH(TEchoes, echoes);
  QFETCH(double, destinationHeight);
  QFETCH(TEchoes, before);

  TRunChartModel model;
  if (!before.empty())
    Feed(model, kind, before);
  // The run before is fed first so that the model holds it as the previous run when the current
  // one arrives.
  Feed(model, kind, echoes);
  TRoundTripChart chart(model);
  chart.setPalette(palette);
  chart.resize(640, 400);
  const QImage image = Picture(chart, scale);
  // When ZDR_CHART_PICTURES names a folder, each row's picture is saved there under its data tag
  // for viewing.
  if (qEnvironmentVariableIsSet("ZDR_CHART_PICTURES"))
    image.save(qEnvironmentVariable("ZDR_CHART_PICTURES") + "/" + QTest::currentDataTag() + ".png");
  const TChartColours colours = chart.Colours();
  const QRectF plot = chart.PlotArea();
  // The plot is split into at least 10 slots for a trace or 4 for a ping, or one per echo if there
  // are more. So 3 hops use 10 slots, 30 hops use 30 and 4 pings use 4.
  const double slot = plot.width() / std::max<int>(int(echoes.size()), kind == TRunKind::Ping ? 4 : 10);

  // If the two colours were close, the colour checks below could not tell a silent mark from an
  // answered one.
  QVERIFY(!Near(colours.Answered, colours.Silent));
  if (!before.empty()) {
    QCOMPARE(model.RouteChanges().size(), std::size_t(1));
    QCOMPARE(model.RouteChanges().front().Hop, 1);
    // The run before: a hollow ring around where its hop 2 answered.
    const QPointF previous(plot.left() + slot * 1.5, plot.bottom() - plot.height() * 0.6);
    // The ring is 0.8 of the disc radius, and the radius is a third of the font height but at
    // least 3. With a 15 px font the radius is 5 and the ring 4.
    const double ring = std::max(3.0, QFontMetricsF(chart.font()).height() / 3) * 0.8;
    // The ring's bottom edge, or half a pixel inside it, has to show the colour, so either
    // rounding of the antialiased stroke passes.
    QVERIFY(Near(image.pixelColor(((previous + QPointF(0, ring)) * scale).toPoint()), colours.Previous) ||
                Near(image.pixelColor(((previous + QPointF(0, ring - 0.5)) * scale).toPoint()), colours.Previous));
    // Hollow: inside the ring, off the dashed line, the background shows.
    QVERIFY(Near(image.pixelColor(((previous + QPointF(0, ring * 0.4)) * scale).toPoint()), colours.Background));
  }
  for (int index = 0; index < int(echoes.size()); ++index) {
    // Every fed echo is assumed to have a mark, so the result is dereferenced unchecked.
    const QPointF at = *chart.MarkCentre(index);
    const QColor seen = image.pixelColor((at * scale).toPoint());
    // Along the axis by number, whatever the answer.
    QCOMPARE(at.x(), plot.left() + slot * (index + 0.5));
    if (echoes[std::size_t(index)].Kind == rkTimedOut) {
      QVERIFY2(at.y() < plot.top(), "a silent mark sits above the plot, not at zero");
      QVERIFY2(Near(seen, colours.Silent), qPrintable(QString("hop %1: %2").arg(index + 1).arg(seen.name())));
    } else {
      QVERIFY(plot.contains(at));
      QVERIFY2(Near(seen, colours.Answered), qPrintable(QString("hop %1: %2").arg(index + 1).arg(seen.name())));
    }
    // Only the `silentHop` rows reach this, since the destination's reply is at index 2 only
    // there; `silentTail` has no reply and `lossyPing` is a ping.
    if (echoes[std::size_t(index)].Kind == rkEchoReply && destinationHeight >= 0 && index == 2 &&
        kind == TRunKind::TraceRoute) {
      QVERIFY(qAbs(at.y() - (plot.bottom() - plot.height() * destinationHeight)) < 0.5);
      // The destination's mark is larger than a router's: still its colour
      // a disc's radius and more away from the centre.
      const double beyond = std::max(3.0, QFontMetricsF(chart.font()).height() / 3) * 1.3;
      QVERIFY(Near(image.pixelColor(((at + QPointF(beyond, 0)) * scale).toPoint()), colours.Answered));
      const QPointF router = *chart.MarkCentre(0);
      QVERIFY(!Near(image.pixelColor(((router + QPointF(beyond, 0)) * scale).toPoint()), colours.Answered));
    }
    // Index 2 of `lossyPing` is the 60 ms answer, at 60 / 100 of the height.
    if (kind == TRunKind::Ping && index == 2)
      QVERIFY(qAbs(at.y() - (plot.bottom() - plot.height() * 0.6)) < 0.5);
  }
}

// Besides fixed palettes, the platform's own palette is checked too.
void TChartLookTest::contrast_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("light") << Palette(Qt::white, Qt::black, QColor("#308cc6"), QColor("#0000ff"), QColor("#7f7f7f"));
  QTest::newRow("dark") << Palette(QColor("#232323"), QColor("#e6e6e6"), QColor("#2a82da"), QColor("#4da3ff"),
                                   QColor("#6f6f6f"));
  QTest::newRow("high contrast, dark") << Palette(Qt::black, Qt::white, QColor("#1aebff"), QColor("#ffff00"),
                                                  QColor("#c0c0c0"));
  QTest::newRow("high contrast, light") << Palette(Qt::white, Qt::black, QColor("#37006e"), QColor("#00009f"),
                                                   QColor("#3f3f3f"));
  // A theme whose own highlight and link would vanish on its base.
  QTest::newRow("faint theme colours") << Palette(QColor("#f0f0f0"), QColor("#202020"), QColor("#e8e8ff"),
                                                  QColor("#f0e0e0"), QColor("#eeeeee"));
  QTest::newRow("system palette") << QApplication::palette();
}

// The colours come from the palette alone, with no widget. Text and the change colour need a ratio
// of 4.5, and marks need 3.0; a failing mark prints its colour name.
void TChartLookTest::contrast() {
  QFETCH(QPalette, palette);
  const TChartColours colours = TChartColours::For(palette);
  QVERIFY(ZdrContrastRatio(colours.Text, colours.Background) >= 4.5);
  QVERIFY(ZdrContrastRatio(colours.Change, colours.Background) >= 4.5);
  for (const QColor &mark : {colours.Answered, colours.Silent, colours.Previous})
    QVERIFY2(ZdrContrastRatio(mark, colours.Background) >= 3.0, qPrintable(mark.name()));
}

// At the window's smallest size the plot keeps room for its marks.
void TChartLookTest::smallestSize() {
  // 100 hops where every seventh (7, 14 … 98, fourteen in all) is silent and the rest answer after
  // k ms, so the slots are as narrow as the window allows.
  TRunChartModel model;
  TEchoes hundred;
  for (int k = 1; k <= 100; ++k)
    hundred.push_back(k % 7 ? TEcho{rkTtlExceeded, std::uint32_t(k), "10.0.0.1"} : kSilent);
  Feed(model, TRunKind::TraceRoute, hundred);
  TRoundTripChart chart(model);
  chart.resize(chart.minimumSizeHint());
  const QRectF plot = chart.PlotArea();
  QVERIFY(plot.width() >= 100);
  QVERIFY(plot.height() >= QFontMetricsF(chart.font()).height() * 3);
  // Silent marks sit above the plot, so this also checks that the space above the plot stays
  // inside the widget.
  for (int index = 0; index < 100; ++index)
    QVERIFY(chart.rect().contains(chart.MarkCentre(index)->toPoint()));
}

QTEST_MAIN(TChartLookTest)
#include "ChartLookTest.moc"
