// What the chart window costs a run: a trace of 100 hops on the simulated
// network through the main window, with the chart window open and watching,
// against the same trace with it closed, in alternating pairs. And how long
// the window's longest pause between two event passes is, with the chart.

#include "BenchSupport.h"

#include "runs/RunReading.h"
#include "sim/IdSimNetwork.h"
#include "ui/RoundTripChart.h"
#include "ui/frmChart.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace ZdrBench {
namespace {

// 100 hops: routers answer at hops that are not multiples of 5, with times
// that grow along the path, and the destination never answers.
void HundredHops(TIdSimNetwork &net) {
  net.AddHost("far.test", "203.0.113.9");
  std::vector<TIdSimNetwork::THop> routers;
  for (int hop = 1; hop <= 100; ++hop) {
    const QString address = QStringLiteral("10.%1.%2.254").arg(hop / 200).arg(hop % 200);
    net.AddReverse(address, QStringLiteral("r%1.test").arg(hop));
    routers.push_back(
        {address, hop % 5 ? TIdSimNetwork::TimeExceeded : TIdSimNetwork::Silent, std::uint32_t(hop * 3 % 97 + 1)});
  }
  net.AddRoute("203.0.113.9", std::move(routers), {TIdSimNetwork::Silent, 9});
}

struct TTrace {
  double CpuMs = 0;
  double LongestPauseMs = 0;
  double RefreshMs = 0; // one refresh of the chart after the trace: reading and picture
};

// How long the open chart takes to follow one change, at the end of the
// trace (100 hops on the picture): the reading worked out and the picture
// painted, as the window does at most every RefreshIntervalMs during a run.
double RefreshCpuMs() {
  TfrmChart *chart = nullptr;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *found = qobject_cast<TfrmChart *>(top))
      chart = found;
  if (!chart)
    throw std::runtime_error("the chart window is not there");
  constexpr int kRefreshes = 20;
  const TRunChartModel &model = chart->chartRoundTrips->Model();
  const std::int64_t before = ProcessCpuNs();
  for (int k = 0; k < kRefreshes; ++k) {
    chart->lblReading->setText(RunReading(*model.Current(), model.RouteChanges()) + QString(k % 2, ' '));
    chart->chartRoundTrips->repaint();
  }
  return double(ProcessCpuNs() - before) / 1e6 / kRefreshes;
}

TTrace Trace(bool chartOpen) {
  TIdSimNetwork net;
  HundredHops(net);
  TfrmMainForm window;
  window.show();
  QCoreApplication::processEvents();
  if (chartOpen) {
    window.findChild<QAction *>("mnuChart")->trigger();
    QCoreApplication::processEvents();
  }
  window.cmbAddress->setEditText("far.test");
  // The longest wall-clock gap between two runs of a zero timer: how long
  // the window could not answer.
  QElapsedTimer sinceLast;
  qint64 longest = 0;
  QTimer beat;
  beat.setInterval(0);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceLast.nsecsElapsed());
    sinceLast.restart();
  });
  sinceLast.start();
  beat.start();
  const std::int64_t before = ProcessCpuNs();
  window.btnTraceRoute->click();
  QCoreApplication::processEvents();
  const std::int64_t after = ProcessCpuNs();
  beat.stop();
  if (window.RunLogLines().size() < 100)
    throw std::runtime_error("the trace did not run its 100 hops");
  return {double(after - before) / 1e6, double(longest) / 1e6, chartOpen ? RefreshCpuMs() : 0};
}

} // namespace

void BenchChart(TTable &table, const TOptions &options) {
  std::vector<double> open, closed, ratios, pauses, pausesClosed, refreshes;
  for (int rep = 0; rep < options.Reps; ++rep) {
    // Alternate which goes first, so a change of load mid-pair falls on both.
    const bool openFirst = rep % 2 == 0;
    const TTrace first = Trace(openFirst);
    const TTrace second = Trace(!openFirst);
    const TTrace &withChart = openFirst ? first : second;
    const TTrace &without = openFirst ? second : first;
    open.push_back(withChart.CpuMs);
    closed.push_back(without.CpuMs);
    ratios.push_back(withChart.CpuMs / without.CpuMs);
    pauses.push_back(withChart.LongestPauseMs);
    pausesClosed.push_back(without.LongestPauseMs);
    refreshes.push_back(withChart.RefreshMs);
  }
  const double ratio = Median(ratios);
  table.Add({"7", "Trace of 100 hops on the simulated network, chart window open, CPU ms", Fixed(Median(open), 1),
             Fixed(Median(closed), 1) + " (chart closed)", Fixed(ratio, 2) + "x", "<= 1.2x", Verdict(ratio <= 1.2)});
  table.Add({"7", "The same trace, chart open: longest pause of the event loop, ms", Fixed(Median(pauses), 1),
             Fixed(Median(pausesClosed), 1) + " (chart closed)", Fixed(Median(pauses) / Median(pausesClosed), 2) + "x",
             "", ""});
  // On a real network hops come no faster than one every TraceHopIntervalMs,
  // and a trace of 100 hops lasts seconds: the chart then follows it about
  // ten times a second.
  const double refresh = Median(refreshes);
  const double share = refresh * (1000.0 / TfrmChart::RefreshIntervalMs) / 1000.0;
  table.Add({"7", "One refresh of the open chart at 100 hops (reading and picture), CPU ms", Fixed(refresh, 2),
             Fixed(TfrmChart::RefreshIntervalMs, 0) + " ms (the pace during a run)",
             Fixed(share * 100, 1) + "% of a CPU", "", ""});
  table.Note("Item 7: on the simulated network the trace is over before the chart's first timed refresh, so the "
             "open chart costs its final refresh; during a real trace it costs the share of a CPU given.");
}

} // namespace ZdrBench
