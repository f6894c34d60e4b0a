#pragma once

#include "icmp/IdIcmpClient.h"
#include "runs/EchoRunWatcher.h"
#include "runs/ReplyNameCache.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <vector>

class TEchoRunWindow;

// The two runs, as their error lines name them.
enum class TRunOperation { Ping, TraceRoute };

// Echoes of one ping run.
constexpr std::int32_t PingCount = 4;
// A trace sends the echo of its next hop this many milliseconds after the
// one before, while the earlier ones still wait.
constexpr int TraceHopIntervalMs = 30;

// The ping and trace-route runs of the main window and the state they keep
// between runs. A run executes synchronously: it blocks in its waits and
// lets the window process pending events between two of them, so Cancel
// can be pressed while it is under way. The run-log lines it writes go to
// the window as they are finished.
//
// A ping sends one echo at a time. A trace keeps the echoes of several hops
// in flight: a new hop goes out every TraceHopIntervalMs while earlier ones
// wait, and each hop's line is written as soon as it and every line before
// it are final, in hop order. Reverse names are looked up once per run and
// address, side by side with the echoes (TReplyNameCache).
class TEchoRuns {
  Q_DECLARE_TR_FUNCTIONS(TEchoRuns)

public:
  // Binds itself to the echo client's replies; the window's creation.
  TEchoRuns(TIdIcmpClient &idICMP, TEchoRunWindow &window);
  ~TEchoRuns();
  TEchoRuns(const TEchoRuns &) = delete;
  TEchoRuns &operator=(const TEchoRuns &) = delete;

  // The runs for the text of the address box, already checked not to be
  // blank; they return when the run is over.
  void Ping(const QString &target);
  void TraceRoute(const QString &target);

  // Cancel: read by the run loops before each echo.
  void RequestCancel() { FCancelRequested = true; }
  // The runs' share of the window's activation outside a run.
  void ResetForActivation();

  // Whoever watches the runs beside their lines (the chart), or nobody.
  void SetWatcher(TEchoRunWatcher *watcher) { FWatcher = watcher; }

  // Handler of the echo client's OnReply: writes the reply line.
  void idICMPReply(TIdComponent *ASender, const TReplyStatus &AReplyStatus);

  QString LookupTargetAddress(const QString &host);
  QString TargetAddressOrUnknown(const QString &host);
  QString LookupReplyHostName(const QString &address);
  QString ReplyHostNameOrUnknown(const QString &address);

private:
  // What sets the ping run and the trace-route run apart; everything else
  // they share (RunEchoes).
  // Its lines are whole sentences, each translated as it is written.
  struct TEchoRunKind {
    TRunOperation Operation; // names the run in its error lines (RunFailureLine)
    const char *BeginLine;   // %1 the target as typed, %2 its bracketed address or nothing
    const char *EndLine;     // %1 the target
    const char *AbortLine;
    const char *ErrorEndLine;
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

  void RunEchoes(const TEchoRunKind &run, const QString &target);
  void SendEchoes(const TEchoRunKind &run, const QString &target);
  // The echo loop of each kind of run.
  void PingEchoes(const TEchoRunKind &run);
  void TraceHops(const TEchoRunKind &run);
  // The statistics lines after a ping, and the round-trip figures in them.
  void ReportStatistics();
  void ComputeRoundTripStats();
  // Lines wait in FPendingLines until HandOver gives them to the window
  // together.
  void Write(const QString &line) { FPendingLines << line; }
  void HandOver();

  TIdIcmpClient &idICMP;
  TEchoRunWindow &FWindow;
  QStringList FPendingLines;
  TReplyNameCache FNames;
  TEchoRunWatcher *FWatcher = nullptr;
  // How the run's echo loop ended, for the watcher.
  TEchoRunWatcher::TRunEnd FRunEnd = TEchoRunWatcher::TRunEnd::Completed;

  std::int32_t FEchoNumber = 0;
  bool FTargetReached = false;
  QString FPayload;
  bool FCancelRequested = false;
  std::vector<std::int32_t> FRoundTripTimes;
  std::int32_t FEchosSent = 0;
  std::int32_t FMaxRtt = 0;
  std::int32_t FMinRtt = 0;
  std::int32_t FAvgRtt = 0;
};

// The first of the lines that end a run an error broke off, for that error:
// "**Host Not Found**" for a name without an address, the socket error's
// message for any other, the error's own message for anything else.
QString RunFailureLine(TRunOperation operation, const std::exception_ptr &error);
