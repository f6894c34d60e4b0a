// The chart window on the simulated network: a table of run shapes -> the
// reading and the chart's model, the model fed live during a run, the run
// log untouched by an open chart, Save Picture and Escape.

#include "PingScenarios.h"

#include "runs/RunChartModel.h"
#include "sockets/IdWinsockErrors.h"
#include "ui/RoundTripChart.h"
#include "ui/ZdrSaveDialog.h"
#include "ui/frmChart.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>

using namespace ZdrGuiTest;

namespace {

// A run to make: the button and the address typed.
struct TRunStep {
  // Object name of the main window's button that `h.Run` clicks.
  const char *Button;
  // Typed into the address box before the click.
  QString Address;
  TSetup Before; // changes to the network before this run
};
using TRunSteps = std::vector<TRunStep>;

// far.test, 203.0.113.9, behind routers 10.0.k.254 named rk.test, each
// answering after k ms, the destination after 9 ms.
void FarHost(TWindowHarness &h, std::vector<TIdSimNetwork::THop> routers,
             TIdSimNetwork::TAnswer destination = TIdSimNetwork::EchoReply) {
  // Sets up a forward name and a reverse name for the destination, then a route through `routers`.
  // Whatever `destination` says is answered after 9 ms.
  h.Net.AddHost("far.test", "203.0.113.9");
  h.Net.AddReverse("203.0.113.9", "far.test");
  for (const auto &router : routers)
    h.Net.AddReverse(router.Address, QStringLiteral("r%1.test").arg(router.DelayMs));
  h.Net.AddRoute("203.0.113.9", std::move(routers), {destination, 9});
}

std::vector<TIdSimNetwork::THop> Routers(int count) {
  std::vector<TIdSimNetwork::THop> routers;
  for (int k = 1; k <= count; ++k)
    routers.push_back({QStringLiteral("10.0.%1.254").arg(k), TIdSimNetwork::TimeExceeded, std::uint32_t(k)});
  return routers;
}

// The model in words, a point per entry: "number ms address name" with
// "dest" for the destination, or "number -" for a silent one.
QStringList Points(const TChartRun &run) {
  QStringList points;
  for (const TChartPoint &point : run.Points) {
    if (!point.Answered()) {
      points << QStringLiteral("%1 -").arg(point.Number);
      continue;
    }
    QString text =
        QStringLiteral("%1 %2ms %3 %4").arg(point.Number).arg(*point.RoundTripMs).arg(point.Address, point.Label());
    if (point.Destination)
      text += QStringLiteral(" dest");
    points << text;
  }
  return points;
}

// SilentFrom(3, 100) gives the 98 entries "3 -" to "100 -".
QStringList SilentFrom(int first, int last) {
  QStringList points;
  for (int hop = first; hop <= last; ++hop)
    points << QStringLiteral("%1 -").arg(hop);
  return points;
}

// Returns the first top-level chart window found, or nullptr when none exists yet.
TfrmChart *ChartWindow() {
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *chart = qobject_cast<TfrmChart *>(top))
      return chart;
  return nullptr;
}

// Opens the chart through the main window's mnuChart action. Returns nullptr if no chart window
// appears or it is not exposed in time, so callers must check.
TfrmChart *OpenChart(TWindowHarness &h) {
  h.Child<QAction>("mnuChart")->trigger();
  TfrmChart *chart = ChartWindow();
  if (chart && !QTest::qWaitForWindowExposed(chart))
    return nullptr;
  return chart;
}

// Each step's network change is applied just before its own run, so a later run can see a
// different route than the first.
void RunAll(TWindowHarness &h, const TRunSteps &steps) {
  for (const TRunStep &step : steps) {
    if (step.Before)
      step.Before(h);
    h.Run(step.Button, step.Address);
  }
}

} // namespace

Q_DECLARE_METATYPE(TRunSteps)

class TChartTest : public QObject {
  Q_OBJECT

private slots:
  void runShapes_data();
  void runShapes();
  void fedLiveDuringTheRun();
  void savePicture();
  void escapeCloses();
};

// A row holds the network setup, the runs made, the chart's expected reading and the model's
// current run as `Points` text.
void TChartTest::runShapes_data() {
  QTest::addColumn<TSetup>("setup");
  QTest::addColumn<TRunSteps>("runs");
  QTest::addColumn<QString>("reading");
  QTest::addColumn<QStringList>("points");

  const TRunStep trace{"btnTraceRoute", "far.test", {}};
  const QStringList threeHops{"1 1ms 10.0.1.254 r1.test", "2 2ms 10.0.2.254 r2.test",
                              "3 9ms 203.0.113.9 far.test dest"};

  // Two routers plus the destination put the destination at hop 3.
  QTest::newRow("reached at hop 3") << TSetup([](TWindowHarness &h) { FarHost(h, Routers(2)); }) << TRunSteps{trace}
                                    << "The destination 203.0.113.9 answered at hop 3, after 9 ms." << threeHops;

  // Routers at index 1 and 2 are hops 2 and 3, which go silent while hop 4 still answers.
  QTest::newRow("silent hops in between") << TSetup([](TWindowHarness &h) {
    auto routers = Routers(4);
    routers[1].Answer = TIdSimNetwork::Silent;
    routers[2].Answer = TIdSimNetwork::Silent;
    FarHost(h, routers);
  }) << TRunSteps{trace}
                                          << "The destination 203.0.113.9 answered at hop 5, after 9 ms. Hops 2-3 did "
                                             "not answer, but later hops did: those routers do not answer probes, "
                                             "which is common and harmless."
                                          << QStringList{"1 1ms 10.0.1.254 r1.test", "2 -", "3 -",
                                                         "4 4ms 10.0.4.254 r4.test", "5 9ms 203.0.113.9 far.test dest"};

  // Hop 3's router gets an address with no reverse name, so its label falls back to the address
  // and the reading says no name was found. FarHost is bypassed because it would name it r3.test.
  QTest::newRow("one silent hop, an unnamed router") << TSetup([](TWindowHarness &h) {
    auto routers = Routers(3);
    routers[1].Answer = TIdSimNetwork::Silent;
    routers[2].Address = "10.0.33.254"; // no reverse name
    h.Net.AddHost("far.test", "203.0.113.9");
    h.Net.AddReverse("203.0.113.9", "far.test");
    h.Net.AddReverse("10.0.1.254", "r1.test");
    h.Net.AddRoute("203.0.113.9", routers, {TIdSimNetwork::EchoReply, 9});
  }) << TRunSteps{trace}
                                                     << "The destination 203.0.113.9 answered at hop 4, after 9 ms. "
                                                        "Hop 2 did not answer, but later hops did: that router does "
                                                        "not answer probes, which is common and harmless. No name was "
                                                        "found for 10.0.33.254."
                                                     << QStringList{"1 1ms 10.0.1.254 r1.test", "2 -",
                                                                    "3 3ms 10.0.33.254 10.0.33.254",
                                                                    "4 9ms 203.0.113.9 far.test dest"};

  // The destination stays silent, so the trace goes on to hop 100: two answered hops, then 98
  // silent ones.
  QTest::newRow("silent tail to hop 100")
      << TSetup([](TWindowHarness &h) { FarHost(h, Routers(2), TIdSimNetwork::Silent); }) << TRunSteps{trace}
      << "Nothing answered after hop 2 (10.0.2.254): the path ends there, or the destination ignores echo requests."
      << QStringList{"1 1ms 10.0.1.254 r1.test", "2 2ms 10.0.2.254 r2.test"} + SilentFrom(3, 100);

  // Hop 2's answer is still an answered point; the silent destination leaves hops 3 to 100 silent.
  QTest::newRow("unreachable from hop 2")
      << TSetup([](TWindowHarness &h) {
           auto routers = Routers(2);
           routers[1].Answer = TIdSimNetwork::Unreachable;
           FarHost(h, routers, TIdSimNetwork::Silent);
         })
      << TRunSteps{trace}
      << "Hop 2 (10.0.2.254) answered that 203.0.113.9 cannot be reached from "
         "there; the destination did not answer."
      << QStringList{"1 1ms 10.0.1.254 r1.test", "2 2ms 10.0.2.254 r2.test"} + SilentFrom(3, 100);

  // The simulated network knows no name here, so there is no run point at all.
  QTest::newRow("host not found (11001)")
      << TSetup([](TWindowHarness &) {}) << TRunSteps{{"btnTraceRoute", "nowhere.test", {}}}
      << "The name nowhere.test could not be found, so no echo was sent." << QStringList{};

  // A lookup failing with WSANO_DATA reads the same as an unknown name.
  QTest::newRow("name without an address (11004)")
      << TSetup([](TWindowHarness &h) { h.Net.FailHost("noaddress.test", IdWinsock::WSANO_DATA); })
      << TRunSteps{{"btnPing", "noaddress.test", {}}}
      << "The name noaddress.test could not be found, so no echo was sent." << QStringList{};

  QTest::newRow("changed route against the previous run")
      << TSetup([](TWindowHarness &h) { FarHost(h, Routers(2)); })
      << TRunSteps{trace,
                   {"btnTraceRoute", "far.test",
                    [](TWindowHarness &h) {
                      auto routers = Routers(2);
                      routers[1].Address = "10.0.9.254";
                      h.Net.AddReverse("10.0.9.254", "r9.test");
                      h.Net.AddRoute("203.0.113.9", routers, {TIdSimNetwork::EchoReply, 9});
                    }}}
      << "The destination 203.0.113.9 answered at hop 3, after 9 ms. The route has changed: hop 2 answered from "
         "10.0.9.254 this time, from 10.0.2.254 in the run before."
      << QStringList{"1 1ms 10.0.1.254 r1.test", "2 2ms 10.0.9.254 r9.test", "3 9ms 203.0.113.9 far.test dest"};

  // Two identical traces: the reading must not mention a route change.
  QTest::newRow("same route again: no change named")
      << TSetup([](TWindowHarness &h) { FarHost(h, Routers(2)); }) << TRunSteps{trace, trace}
      << "The destination 203.0.113.9 answered at hop 3, after 9 ms." << threeHops;

  // -1 entries become silent points. The average of 1 and 2 ms, which is 1.5, reads as 2 ms.
  QTest::newRow("ping with losses") << AnswersAfter({1, -1, 2, -1}) << TRunSteps{{"btnPing", "example.test", {}}}
                                    << "192.0.2.7 answered 2 of 4 echoes; the others got no answer in time. Fastest 1 "
                                       "ms, average 2 ms, slowest 2 ms."
                                    << QStringList{"1 1ms 192.0.2.7 example.test dest", "2 -",
                                                   "3 2ms 192.0.2.7 example.test dest", "4 -"};

  QTest::newRow("ping answered throughout")
      << TSetup([](TWindowHarness &h) { ExampleHost(h, 12); }) << TRunSteps{{"btnPing", "example.test", {}}}
      << "192.0.2.7 answered all 4 echoes: fastest 12 ms, average 12 ms, "
         "slowest 12 ms."
      << QStringList{"1 12ms 192.0.2.7 example.test dest", "2 12ms 192.0.2.7 example.test dest",
                     "3 12ms 192.0.2.7 example.test dest", "4 12ms 192.0.2.7 example.test dest"};

  QTest::newRow("ping nobody answers") << AnswersAfter({-1, -1, -1, -1}) << TRunSteps{{"btnPing", "example.test", {}}}
                                       << "192.0.2.7 answered none of the 4 echoes: it may be down or out of reach, "
                                          "or it ignores echo requests."
                                       << QStringList{"1 -", "2 -", "3 -", "4 -"};
}

// The same runs go twice, first without the chart to get a baseline log. The first harness is
// scoped so that it is gone before the second one starts.
void TChartTest::runShapes() {
  QFETCH(TSetup, setup);
  QFETCH(TRunSteps, runs);
  QFETCH(QString, reading);
  QFETCH(QStringList, points);

  // The same runs without the chart: the run log must not differ by a byte.
  QStringList logWithoutChart;
  {
    TWindowHarness plain;
    setup(plain);
    QVERIFY(plain.Show());
    RunAll(plain, runs);
    logWithoutChart = plain.Log();
  }

  TWindowHarness h;
  setup(h);
  QVERIFY(h.Show());
  TfrmChart *chart = OpenChart(h);
  QVERIFY(chart);
  QCOMPARE(chart->windowTitle(), QString("Zeruzo Devo Roraz Chart"));
  QVERIFY(h.Window->isActiveWindow() || chart->isActiveWindow());
  // The main window is made active again, and waited for, before the runs are driven through it.
  h.Window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(h.Window.get()));
  RunAll(h, runs);

  QCOMPARE(chart->lblReading->text(), reading);
  // The model's current run is the last one made, so rows with two runs check the second.
  const TChartRun *run = chart->chartRoundTrips->Model().Current();
  QVERIFY(run);
  QCOMPARE(Points(*run), points);
  QVERIFY(SameLog(h.Log(), logWithoutChart));
}

// Opened during a trace, the window shows the hops written so far and goes
// on with each line.
void TChartTest::fedLiveDuringTheRun() {
  // Five routers put the destination at hop 6.
  TWindowHarness h;
  FarHost(h, Routers(5));
  QVERIFY(h.Show());
  QStringList seen;
  h.During(3, [&] {
    TfrmChart *chart = OpenChart(h);
    QVERIFY(chart);
    seen << chart->lblReading->text();
    seen << QString::number(chart->chartRoundTrips->Model().Current()->Points.size());
  });
  h.TraceRoute("far.test");
  QCOMPARE(seen.size(), 2);
  QVERIFY2(seen[0].startsWith("Tracing the route to 203.0.113.9; hops so far: "), qPrintable(seen[0]));
  // Opened mid-trace, the chart holds at least one point and fewer than the 6 the finished trace
  // has.
  QVERIFY(seen[1].toInt() >= 1 && seen[1].toInt() < 6);
  // The chart pointer was local to the lambda, so the window is looked up again to check the final
  // reading.
  QCOMPARE(ChartWindow()->lblReading->text(), QString("The destination 203.0.113.9 answered at hop 6, after 9 ms."));
}

void TChartTest::savePicture() {
  QTemporaryDir folder;
  const QString path = folder.filePath("trace.png");
  TWindowHarness h;
  FarHost(h, Routers(2));
  QVERIFY(h.Show());
  h.TraceRoute("far.test");
  TfrmChart *chart = OpenChart(h);
  QVERIFY(chart);
  // Stands in for the save dialog: it answers the temporary path only when the dialog offers png,
  // and otherwise gives no path. The previous hook is restored right after the click.
  const auto previous = TZdrSaveDialog::SetExecuteHook([&](TZdrSaveDialog &dialog) -> std::optional<QString> {
    if (dialog.defaultSuffix() != "png")
      return std::nullopt;
    return path;
  });
  chart->btnChartSave->click();
  TZdrSaveDialog::SetExecuteHook(previous);

  QImageReader reader(path);
  QCOMPARE(reader.format(), QByteArray("png"));
  const QImage picture = reader.read();
  // The saved picture is at device pixels: widget size × device pixel ratio.
  QCOMPARE(picture.size(), chart->chartRoundTrips->size() * chart->devicePixelRatioF());
  // The destination's mark is in the picture where the widget draws it.
  const QPointF at = *chart->chartRoundTrips->MarkCentre(2) * chart->devicePixelRatioF();
  QCOMPARE(picture.pixelColor(at.toPoint()).rgb(), chart->chartRoundTrips->Colours().Answered.rgb());
}

void TChartTest::escapeCloses() {
  TWindowHarness h;
  QVERIFY(h.Show());
  TfrmChart *chart = OpenChart(h);
  QVERIFY(chart);
  QVERIFY(QTest::qWaitForWindowActive(chart));
  // Escape goes to whatever has focus, which is expected to be inside the active chart window.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QVERIFY(chart->isHidden());
  // Shown again, it is the same window.
  QCOMPARE(OpenChart(h), chart);
  QVERIFY(chart->isVisible());
}

QTEST_MAIN(TChartTest)
#include "ChartTest.moc"
