/*
 * Builds the chart window around a shared run model, with the chart taking the stretch and a
 * selectable reading and the Save and Close buttons below it. Refresh is the entry point for model
 * changes. While the window is hidden it only marks it stale, and during a running run it gathers
 * updates through a single-shot timer. Present and showEvent bring a stale window up to date
 * before it is seen. Saving renders the chart widget to a PNG through a save dialog kept for the
 * window's life.
 */
#include "ui/frmChart.h"

#include "runs/RunChartModel.h"
#include "runs/RunReading.h"
#include "ui/RoundTripChart.h"
#include "ui/RoundTripChartAccessible.h"
#include "ui/ZdrAccessibility.h"
#include "ui/ZdrButton.h"
#include "ui/ZdrMessageBox.h"
#include "ui/ZdrSaveDialog.h"
#include "ui/ZdrScreenFit.h"
#include "ui/ZdrWindows.h"

#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChart::TfrmChart(const TRunChartModel &model, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      FModel(model) {
  ZdrInstallAccessibleRoles();
  ZdrInstallChartAccessible();
  setObjectName(QStringLiteral("frmChart"));
  setWindowTitle(tr("Zeruzo Devo Roraz Chart"));
  ZdrPrepareSecondaryWindow(this);

  chartRoundTrips = new TRoundTripChart(model, this);

  lblReading = new QLabel(this);
  lblReading->setObjectName(QStringLiteral("lblReading"));
  lblReading->setWordWrap(true);
  lblReading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A tab stop that a screen reader reads out, and whose words can be
  // selected and copied.
  lblReading->setTextFormat(Qt::PlainText);
  lblReading->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  lblReading->setFocusPolicy(Qt::StrongFocus);
  lblReading->setAccessibleDescription(tr("What the run means"));
  // Measured with the window font set above, so the reading keeps room for four lines however the
  // layout squeezes it.
  lblReading->setMinimumHeight(fontMetrics().height() * 4);

  btnChartSave = ZdrMakeButton(this, "btnChartSave", tr("&Save Picture…"), QRect(0, 0, 100, 25));
  btnChartClose = ZdrMakeButton(this, "btnChartClose", tr("&Close"), QRect(0, 0, 75, 25));
  // Keeps the layout from shrinking the button below what its translated caption needs.
  btnChartSave->setMinimumWidth(btnChartSave->sizeHint().width());
  btnChartClose->setDefault(true);
  connect(btnChartSave, &QPushButton::clicked, this, &TfrmChart::btnChartSaveClick);
  // Close only hides, so the window keeps its size and place for the next Present.
  connect(btnChartClose, &QPushButton::clicked, this, &QWidget::hide);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnChartSave);
  buttons->addWidget(btnChartClose);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(chartRoundTrips, 1);
  layout->addWidget(lblReading);
  layout->addLayout(buttons);

  setTabOrder(chartRoundTrips, lblReading);
  setTabOrder(lblReading, btnChartSave);
  setTabOrder(btnChartSave, btnChartClose);
  // At least 480 by 360, more if the layout needs it; the screen fit below takes this as the
  // smallest size it may shrink to.
  setMinimumSize(layout->minimumSize().expandedTo(QSize(480, 360)));
  FRefreshTimer.setSingleShot(true);
  FRefreshTimer.setInterval(RefreshIntervalMs);
  connect(&FRefreshTimer, &QTimer::timeout, this, &TfrmChart::RefreshNow);
  const QSize full(720, 480);
  resize(full);
  // On a screen too small for the window it starts smaller; the user may
  // resize it as they like afterwards.
  FScreenFit = new TZdrScreenFit(this, full, minimumSize(), [this](const QSize &size) { resize(size); });
}

TfrmChart::~TfrmChart() = default;

void TfrmChart::Present() {
  // Brings the reading and chart up to date before showing, cancelling any pending timed refresh.
  RefreshNow();
  ZdrPresentWindow(this, *FScreenFit, FShownBefore);
}

void TfrmChart::Refresh() {
  // A hidden window costs the run nothing.
  if (!isVisible()) {
    FStale = true;
    return;
  }
  // Lines can come far faster than anyone reads them: during a run the
  // window follows at a steady pace, so that it never slows the run.
  const TChartRun *run = FModel.Current();
  if (run && run->Running) {
    // Further calls during the interval find the timer active and add nothing; its timeout then
    // shows the latest state.
    if (!FRefreshTimer.isActive())
      FRefreshTimer.start();
    return;
  }
  // With no run, or a finished one, the final state is shown at once without waiting.
  RefreshNow();
}

void TfrmChart::RefreshNow() {
  // Stopping the timer keeps a direct refresh from being repeated by a timed one already pending.
  FRefreshTimer.stop();
  FStale = false;
  const TChartRun *run = FModel.Current();
  const QString reading = run ? RunReading(*run, FModel.RouteChanges()) : tr("No run yet.");
  if (lblReading->text() != reading)
    lblReading->setText(reading);
  chartRoundTrips->Refresh();
}

void TfrmChart::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Refreshes skipped while hidden are caught up however the window becomes visible, not only
  // through Present.
  if (FStale)
    RefreshNow();
}

QImage TfrmChart::Picture() const {
  const qreal scale = devicePixelRatioF();
  // Sized in device pixels, so a 600 by 300 chart at scale 1.5 gives a 900 by 450 image as sharp
  // as on screen.
  QImage image(chartRoundTrips->size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  chartRoundTrips->render(&image);
  return image;
}

void TfrmChart::btnChartSaveClick() {
  // Created once and kept, so the dialog offers the last confirmed file name again on later saves.
  if (!SaveDLG) {
    SaveDLG = new TZdrSaveDialog(this);
    SaveDLG->setObjectName(QStringLiteral("SaveDLG"));
    // A name typed without an extension gets .png appended.
    SaveDLG->setDefaultSuffix(QStringLiteral("png"));
    SaveDLG->setNameFilter(tr("PNG Picture (*.png)"));
  }
  if (!SaveDLG->Execute())
    return;
  // The format is forced, so a name with another extension is still written as PNG.
  QImageWriter writer(SaveDLG->FileName, "png");
  if (!writer.write(Picture()))
    ShowMessageBox(this, tr("Error Saving Picture"), tr("Unable to save the picture: %1").arg(writer.errorString()));
}

void TfrmChart::keyPressEvent(QKeyEvent *event) {
  // Escape closes from any control, the chart included.
  if (ZdrCloseOnEscape(event, this))
    return;
  // Enter left unhandled by the focused chart must not close the window.
  if (focusWidget() != chartRoundTrips && ZdrPressDefaultButton(event, btnChartClose))
    return;
  QWidget::keyPressEvent(event);
}
