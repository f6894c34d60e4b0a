#pragma once

#include "icmp/IdIcmpClient.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QCloseEvent;
class QComboBox;
class QFileDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QWindow;
class TZdrSaveDialog;

// Echoes of one ping run.
constexpr std::int32_t PingCount = 4;

// The main window: the address box, Ping and TraceRoute, the run log and
// the commands around it. A run executes inside its button handler and
// processes pending events between two echoes, so Cancel, the window's close
// and its activation can run nested inside the run.
class TfrmMainForm : public QMainWindow {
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
  QPlainTextEdit *memData = nullptr;
  QPushButton *btnClear = nullptr;
  QPushButton *btnLogToFile = nullptr;
  QMenuBar *menuMain = nullptr;
  QMenu *mnuFile = nullptr;
  QAction *mnuExit = nullptr;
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

protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  // What sets the ping run and the trace-route run apart; everything else
  // they share (RunEchoes).
  struct TEchoRunKind {
    QString Title;         // in the frame lines: "Beginning <Title> for ..."
    QString OperationName; // in the error lines: "Error during <OperationName> operation: "
    std::int32_t EchoLimit;
    // Time-to-live and sequence number of every echo; 0 sends the echo's
    // own number (the hop) in both.
    std::int32_t FixedTtlAndSequence;
    // Ends at the destination's first echo reply; FTargetReached is cleared
    // at the start.
    bool StopsAtTarget;
    // Counts FEchosSent and writes the statistics before the end line.
    bool ReportsStatistics;
  };
  static const TEchoRunKind PingRun;
  static const TEchoRunKind TraceRouteRun;

  void CreateControls();
  void CreateMenu();
  void CreateSaveDialog();

  void FormCreate();
  void FormActivate();
  void FormClose();
  void FormDestroy();
  void idICMPReply(TIdComponent *ASender, const TReplyStatus &AReplyStatus);

  void EnterBusyState();
  void EnterIdleState();
  void UpdateAddressHistory();
  QString LookupTargetAddress(const QString &host);
  QString TargetAddressOrUnknown(const QString &host);
  QString LookupReplyHostName(const QString &address);
  QString ReplyHostNameOrUnknown(const QString &address);
  void ReportStatistics();
  void ComputeRoundTripStats();

  void RunEchoes(const TEchoRunKind &run);
  void AppendRunLog(const QString &text);
  void ScrollRunLogToNewestLine();
  void FocusWindowChanged(QWindow *window);
  void RequestQuit();

  bool FShuttingDown = false;
  std::int32_t FEchoNumber = 0;
  bool FTargetReached = false;
  QString FPayload;
  bool FCancelRequested = false;
  std::unique_ptr<std::vector<std::int32_t>> FRoundTripTimes;
  std::int32_t FEchosSent = 0;
  std::int32_t FMaxRtt = 0;
  std::int32_t FMinRtt = 0;
  std::int32_t FAvgRtt = 0;

  // Bookkeeping of the toolkit, apart from the window's state above.
  bool FRunInProgress = false;     // from a run's busy state to its idle state
  bool FCloseAfterRun = false;     // the window was closed during the run
  bool FQuitting = false;          // the quit is under way: closing is silent
  QPointer<QWindow> FActiveForm;   // the program's window that was active last
  QPointer<QWidget> FFocusBeforeRun;
  int FRunLogLineCount = 0;        // the text box cannot tell one empty line from none
  bool FRunLogScrollHeld = false;  // lines are appended without scrolling to each
};

extern TfrmMainForm *frmMainForm;
