#pragma once

#include "icmp/IdIcmpClient.h"
#include "runs/EchoRunWindow.h"
#include "runs/EchoRuns.h"
#include "runs/RunChartModel.h"
#include "ui/RunLogView.h"
#include "ui/ZdrPumpingWait.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QCloseEvent;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QWindow;
class TZdrSaveDialog;
class TfrmChart;
class TZdrScreenFit;

// The main window: the address box, Ping and TraceRoute, the run log and
// the commands around it. A run executes inside its button handler and
// processes pending events between two echoes, so Cancel, the window's close
// and its activation can run nested inside the run.
class TfrmMainForm : public QMainWindow, private TEchoRunWindow {
  Q_OBJECT
public:
  explicit TfrmMainForm(QWidget *parent = nullptr);
  ~TfrmMainForm() override;

  // The lines of the run log, in order; an empty log has none.
  QStringList RunLogLines() const;

  QFrame *pnlAddress = nullptr;
  QLabel *lblAddress = nullptr;
  QComboBox *cmbAddress = nullptr;
  QPushButton *btnPing = nullptr;
  QPushButton *btnTraceRoute = nullptr;
  QPushButton *btnCancel = nullptr;
  QFrame *pnlData = nullptr;
  TRunLogView *memData = nullptr;
  QPushButton *btnClear = nullptr;
  QPushButton *btnLogToFile = nullptr;
  QMenuBar *menuMain = nullptr;
  QMenu *mnuFile = nullptr;
  QAction *mnuExit = nullptr;
  QMenu *mnuView = nullptr;
  QAction *mnuChart = nullptr;
  QMenu *mnuHelp = nullptr;
  QAction *mnuInfo = nullptr;
  QAction *N1 = nullptr;
  QAction *mnuAbout = nullptr;
  TIdIcmpClient *idICMP = nullptr;

  // Log To File: the save dialog, made by the first click, then owned by
  // the window and reused on every click (frmMainLogFile.cpp). Null until
  // that first click.
  TZdrSaveDialog *SaveDLG = nullptr;

signals:
  // The window asks the application to quit: File/Exit, or the close of the
  // window once no run is in progress. The program entry connects it to the
  // application's quit, queued so that it takes effect in the main loop.
  void QuitRequested();

public slots:
  void btnPingClick();
  void btnTraceRouteClick();
  void btnCancelClick();
  void btnClearClick();
  void btnLogToFileClick();
  void mnuExitClick();
  void mnuInfoClick();
  void mnuAboutClick();
  void mnuChartClick();

protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  // Where the window stands towards the runs and the end of the program:
  //   idle -> running      a run's EnterBusyState
  //   running -> idle      its EnterIdleState
  //   running -> closing   the window closed during the run (closed again: stays)
  //   closing -> quitting  once the run has returned to the event loop
  //   idle -> quitting     File/Exit, or the window closed
  enum class TRunState {
    rsIdle,             // no run: every command can be used
    rsRunning,          // a run is on the stack, from its busy state to its idle state
    rsClosingDuringRun, // the window was closed during the run: the program ends once the run is over
    rsQuitting,         // the quit is under way: closing the window is no longer the user's close
  };

  void CreateMenu();
  void CreateControls();
  void CreateSaveDialog();

  // The client area's controls for a client area of the given size.
  void LayOutClient(const QSize &client);

  void FormCreate();
  void FormActivate();
  void FormClose();
  void FormDestroy();

  // What the runs ask of the window.
  void EnterBusyState() override;
  void EnterIdleState() override;
  void UpdateAddressHistory() override;
  void ProcessPendingEvents() override;
  void AppendRunLog(const QStringList &lines) override;

  // The checks both run buttons make before their run, then the run.
  void StartRun(void (TEchoRuns::*run)(const QString &target));
  void FocusWindowChanged(QWindow *window);
  void RequestQuit();

  // The socket services' waits keep the window painting and answering the
  // desktop for as long as the window lives.
  TZdrPumpingWaits FPumpingWaits;

  // Set by the window's close, cleared by its activation; no run starts
  // while it is set.
  bool FShuttingDown = false;
  TRunState FRunState = TRunState::rsIdle;
  std::unique_ptr<TEchoRuns> FEchoRuns;

  QWidget *FClientArea = nullptr;
  // Keeps the window within the available area of its screen.
  TZdrScreenFit *FScreenFit = nullptr;

  // The runs as the chart shows them, fed from the first run on; the chart
  // window is made the first time View shows it.
  TRunChartModel FChartModel;
  std::unique_ptr<TfrmChart> FChart;

  QPointer<QWindow> FActiveForm; // the program's window that was active last
  QPointer<QWidget> FFocusBeforeRun;
};

extern TfrmMainForm *frmMainForm;
