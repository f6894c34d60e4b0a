// The whole program's window on the real socket services in a namespace
// lab: a trace through a silent router, then View > Round-Trip Chart shows
// it. The window lives in a child process that has entered the lab's
// client namespace, so no echo leaves the machine.

#include "NetnsLab.h"
#include "runs/RunChartModel.h"
#include "ui/RoundTripChart.h"
#include "ui/frmChart.h"
#include "ui/frmMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>

using namespace ZdrTest;

namespace {

// Traces to the address, opens the chart from the menu and describes what
// it shows: a line per hop ("1 answered 10.0.0.1", "2 silent",
// "4 destination 10.0.3.2"), the number of rows of its accessible table,
// then the reading.
std::string TraceAndShowChart(const QString &address) {
  int argc = 1;
  char name[] = "ChartLabTest";
  char *argv[] = {name, nullptr};
  QApplication application(argc, argv);
  TfrmMainForm window;
  window.show();
  if (!QTest::qWaitForWindowActive(&window))
    throw std::runtime_error("the main window did not become active");
  window.findChild<QComboBox *>("cmbAddress")->setEditText(address);
  window.findChild<QPushButton *>("btnTraceRoute")->click();
  window.findChild<QAction *>("mnuChart")->trigger();
  TfrmChart *chart = nullptr;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *found = qobject_cast<TfrmChart *>(top))
      chart = found;
  if (!chart || !QTest::qWaitForWindowExposed(chart))
    throw std::runtime_error("the chart window did not show");
  QStringList lines;
  for (const TChartPoint &point : chart->chartRoundTrips->Model().Current()->Points)
    lines << QStringLiteral("%1 %2 %3")
                 .arg(point.Number)
                 .arg(point.Destination  ? QStringLiteral("destination")
                      : point.Answered() ? QStringLiteral("answered")
                                         : QStringLiteral("silent"),
                      point.Address)
                 .trimmed();
  lines << QStringLiteral("rows %1").arg(
      QAccessible::queryAccessibleInterface(chart->chartRoundTrips)->tableInterface()->rowCount());
  lines << chart->lblReading->text();
  return lines.join('\n').toStdString();
}

} // namespace

class TChartLabTest : public QObject {
  Q_OBJECT

private slots:
  void traceThroughSilentRouter();
};

// client - r1 - r2 - r3 - destination, r2 silent on time-to-live expiry.
void TChartLabTest::traceThroughSilentRouter() {
  if (!IsRoot())
    QSKIP("Network namespaces need root");
  if (const std::string why = TNetnsLab::Unavailable(); !why.empty())
    QSKIP(why.c_str());
  if (const std::string why = TNetnsLab::FilterUnavailable(); !why.empty())
    QSKIP(why.c_str());
  TNetnsLab lab("chart", 3);
  lab.DropTimeExceeded(2);
  const QString destination = QString::fromStdString(lab.DestinationAddress());
  const TCommandResult result = lab.RunInClient([&] { return TraceAndShowChart(destination); });
  QVERIFY2(result.Status == 0, result.Output.c_str());

  const QStringList expected{
      "1 answered " + QString::fromStdString(lab.RouterAddress(1)),
      "2 silent",
      "3 answered " + QString::fromStdString(lab.RouterAddress(3)),
      "4 destination " + destination,
      "rows 4",
  };
  const QStringList shown = QString::fromStdString(result.Output).split('\n');
  QCOMPARE(shown.mid(0, 5), expected);
  QVERIFY2(shown.value(5).startsWith("The destination " + destination + " answered at hop 4, after "),
           qPrintable(shown.value(5)));
  QVERIFY2(shown.value(5).contains("Hop 2 did not answer, but later hops did: that router does not answer probes, "
                                   "which is common and harmless."),
           qPrintable(shown.value(5)));
}

QTEST_APPLESS_MAIN(TChartLabTest)
#include "ChartLabTest.moc"
