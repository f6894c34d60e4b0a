#include "ui/frmMain.h"

#include "ui/RunLogView.h"
#include "ui/ZdrMessageBox.h"
#include "ui/ZdrWindows.h"
#include "ui/frmAbout.h"
#include "ui/frmChart.h"
#include "ui/frmHelp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>

TfrmMainForm *frmMainForm = nullptr;

namespace {

constexpr int kHistoryLimit = 9;

// Empty, or nothing but characters with codes 0 to 32.
bool IsBlankAddress(const QString &text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

} // namespace

TfrmMainForm::~TfrmMainForm() {
  // Taking the window down moves the focus; the handler must not see it.
  disconnect(qApp, &QGuiApplication::focusWindowChanged, this, &TfrmMainForm::FocusWindowChanged);
  FormDestroy();
}

// ---------------------------------------------------------------------------
// Life of the window

void TfrmMainForm::FormCreate() {
  // The runs' state: the payload, Cancel cleared, the empty list of
  // round-trip times.
  FEchoRuns = std::make_unique<TEchoRuns>(*idICMP, static_cast<TEchoRunWindow &>(*this));
  FEchoRuns->SetWatcher(&FChartModel);
  FChartModel.OnChanged = [this] {
    if (FChart)
      FChart->Refresh();
  };
}

void TfrmMainForm::FormActivate() {
  // A run keeps its busy state and its count of echoes sent.
  if (FRunState == TRunState::rsRunning || FRunState == TRunState::rsClosingDuringRun)
    return;
  FShuttingDown = false;
  cmbAddress->setMaxVisibleItems(kHistoryLimit);
  FEchoRuns->ResetForActivation();
  EnterIdleState();
}

void TfrmMainForm::FormClose() {
  btnPing->setEnabled(false);
  btnTraceRoute->setEnabled(false);
  btnClear->setEnabled(false);
  btnLogToFile->setEnabled(false);
  FShuttingDown = true;
  AppendRunLog(QStringList{QString(), QString(), tr("*** Please Wait...Shutting Down ***"), QString()});
}

void TfrmMainForm::FormDestroy() {
  FEchoRuns.reset();
  FChart.reset();
}

// The window becomes the application's active window when it is first
// shown and whenever the focus comes back to it from another window of the
// program. Message boxes and the save dialog (modal) and pop-ups are not
// windows in that sense, and losing the focus to another application
// (no focus window) leaves the program's active window as it was.
void TfrmMainForm::FocusWindowChanged(QWindow *window) {
  if (!window || window->modality() != Qt::NonModal)
    return;
  if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
    return;
  if (window == FActiveForm)
    return;
  FActiveForm = window;
  if (window == windowHandle())
    FormActivate();
}

void TfrmMainForm::closeEvent(QCloseEvent *event) {
  if (FRunState == TRunState::rsQuitting) {
    event->accept();
    return;
  }
  FormClose();
  if (FRunState != TRunState::rsIdle) {
    // The run goes on pumping events under this handler; the window goes
    // once the run has returned to the event loop (StartRun).
    FRunState = TRunState::rsClosingDuringRun;
    event->ignore();
    return;
  }
  event->accept();
  RequestQuit();
}

void TfrmMainForm::RequestQuit() {
  // From here on a close, the application's own included, is no longer
  // the user's close: it writes nothing.
  FRunState = TRunState::rsQuitting;
  emit QuitRequested();
}

void TfrmMainForm::keyPressEvent(QKeyEvent *event) {
  // Enter presses the focused button, or else the enabled one of the two
  // default buttons: Ping while idle, Cancel during a run. The run log keeps
  // its Enter, as a text box does.
  // Escape cancels a run, as Cancel does.
  if (ZdrIsPlainEscape(event) && btnCancel->isVisible() && btnCancel->isEnabled()) {
    btnCancel->click();
    return;
  }
  QWidget *focus = focusWidget();
  if (focus != memData) {
    auto *target = qobject_cast<QPushButton *>(focus);
    if (!target)
      target = btnCancel->isVisible() && btnCancel->isEnabled() ? btnCancel : btnPing;
    if (ZdrPressDefaultButton(event, target))
      return;
  }
  QMainWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Commands

void TfrmMainForm::btnPingClick() { StartRun(&TEchoRuns::Ping); }

void TfrmMainForm::btnTraceRouteClick() { StartRun(&TEchoRuns::TraceRoute); }

void TfrmMainForm::StartRun(void (TEchoRuns::*run)(const QString &target)) {
  if (FShuttingDown)
    return;
  const QString target = cmbAddress->currentText();
  if (IsBlankAddress(target)) {
    ShowMessageBox(this, tr("Hold On There!"), tr("You must enter an network address"));
    return;
  }
  ((*FEchoRuns).*run)(target);

  if (FRunState == TRunState::rsClosingDuringRun) {
    // The window was closed during the run: it goes, and the program ends,
    // now that the run is over and control is back in the event loop.
    QTimer::singleShot(0, this, [this] {
      RequestQuit();
      close();
    });
  }
}

void TfrmMainForm::btnCancelClick() { FEchoRuns->RequestCancel(); }

void TfrmMainForm::btnClearClick() { memData->Clear(); }

void TfrmMainForm::mnuExitClick() { RequestQuit(); }

void TfrmMainForm::mnuInfoClick() {
  if (frmHelpScreen)
    frmHelpScreen->Present();
}

void TfrmMainForm::mnuAboutClick() {
  if (AboutBox)
    AboutBox->Present();
}

void TfrmMainForm::mnuChartClick() {
  if (!FChart)
    FChart = std::make_unique<TfrmChart>(FChartModel);
  FChart->Present();
}

// ---------------------------------------------------------------------------
// Busy and idle states, address history, run log

void TfrmMainForm::EnterBusyState() {
  FRunState = TRunState::rsRunning;
  FFocusBeforeRun = focusWidget();
  // A disabled control hands the focus on to the next one in the tab order,
  // and that one to the next as it is disabled in turn, down to the run log,
  // each of them repainting on the way. Taken off beforehand, the focus goes
  // straight to Cancel below.
  if (FFocusBeforeRun && FFocusBeforeRun != memData)
    FFocusBeforeRun->clearFocus();
  mnuFile->setEnabled(false);
  mnuExit->setEnabled(false);
  mnuHelp->setEnabled(false);
  mnuInfo->setEnabled(false);
  mnuAbout->setEnabled(false);
  cmbAddress->setEnabled(false);
  btnPing->setEnabled(false);
  btnTraceRoute->setEnabled(false);
  btnClear->setEnabled(false);
  btnLogToFile->setEnabled(false);
  btnCancel->setVisible(true);
  btnCancel->setEnabled(true);
  // The focus leaves the controls just disabled for Cancel, so that Enter
  // presses it (the run log, where the toolkit would put the focus, keeps
  // its Enter to itself).
  if (focusWidget() != FFocusBeforeRun || !FFocusBeforeRun || !FFocusBeforeRun->isEnabled())
    btnCancel->setFocus();
}

void TfrmMainForm::EnterIdleState() {
  const bool afterRun = FRunState == TRunState::rsRunning || FRunState == TRunState::rsClosingDuringRun;
  mnuFile->setEnabled(true);
  mnuExit->setEnabled(true);
  mnuHelp->setEnabled(true);
  mnuInfo->setEnabled(true);
  mnuAbout->setEnabled(true);
  cmbAddress->setEnabled(true);
  btnPing->setEnabled(true);
  btnTraceRoute->setEnabled(true);
  btnClear->setEnabled(true);
  btnLogToFile->setEnabled(true);
  // Back to the control that had the focus before the run (Ping, say), as
  // if the run had never taken it away; before Cancel is hidden, which
  // would first hand the focus on to the run log.
  if (afterRun && FFocusBeforeRun && FFocusBeforeRun->isEnabled() && FFocusBeforeRun->isVisible())
    FFocusBeforeRun->setFocus();
  btnCancel->setVisible(false);
  btnCancel->setEnabled(false);
  // A window closed during the run stays closing until the run has returned.
  if (FRunState == TRunState::rsRunning)
    FRunState = TRunState::rsIdle;
}

void TfrmMainForm::UpdateAddressHistory() {
  const QString text = cmbAddress->currentText();
  int place = -1;
  for (int k = 0; k < cmbAddress->count(); ++k) {
    if (cmbAddress->itemText(k) == text) {
      place = k;
      break;
    }
  }
  if (place >= 0) {
    cmbAddress->removeItem(place);
    cmbAddress->insertItem(0, text);
  } else {
    place = cmbAddress->count();
    cmbAddress->insertItem(0, text);
  }
  while (cmbAddress->count() > kHistoryLimit)
    cmbAddress->removeItem(place);
  // Moving and deleting entries makes the box pick other current entries
  // on the way; the text shown is the one typed, now the first entry. Set
  // only where it differs: each change is heard of by a screen reader, at
  // the moment a run starts.
  if (cmbAddress->currentIndex() != 0)
    cmbAddress->setCurrentIndex(0);
  if (cmbAddress->currentText() != text)
    cmbAddress->setEditText(text);
}

void TfrmMainForm::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void TfrmMainForm::AppendRunLog(const QStringList &lines) { memData->AppendLines(lines); }

QStringList TfrmMainForm::RunLogLines() const { return memData->Lines(); }
