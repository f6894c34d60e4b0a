#include "runs/EchoRuns.h"

#include "runs/EchoRunWindow.h"
#include "runs/RoundTripFigures.h"
#include "sockets/IdException.h"
#include "sockets/IdStack.h"
#include "sockets/IdTicks.h"
#include "sockets/IdWinsockErrors.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace {

// The fallback texts stand where a name or an address would: the runs
// compare a lookup's result with them, in the language they are written in.
QString HostNotFound() { return QCoreApplication::translate("TEchoRuns", "**Host Not Found**"); }
QString HostNameNotFound() { return QCoreApplication::translate("TEchoRuns", "**Host Name Not Found**"); }
QString NoResponse() { return QCoreApplication::translate("TEchoRuns", "No Response"); }
QString Unknown() { return QCoreApplication::translate("TEchoRuns", "Unknown"); }
// The address the echo client reports when no answer came in time.
const QString kNoAddress = QStringLiteral("0.0.0.0");

constexpr std::int32_t kHopLimit = 100;
// While a trace's next line waits only for its name, it looks for the name
// this often.
constexpr int TraceNameLookMs = 20;
constexpr std::int32_t kPingTtlAndSequence = 100;

} // namespace

// The ping run sends PingCount echoes with a fixed time-to-live and
// sequence number and ends with statistics; the trace route walks the hops
// and stops at the destination.
const TEchoRuns::TEchoRunKind TEchoRuns::PingRun{
    TRunOperation::Ping,
    QT_TRANSLATE_NOOP("TEchoRuns", "---------- Beginning Ping for %1 %2 ----------"),
    QT_TRANSLATE_NOOP("TEchoRuns", "---------- End of Ping for %1 ----------"),
    QT_TRANSLATE_NOOP("TEchoRuns", "********** Ping Aborted by User **********"),
    QT_TRANSLATE_NOOP("TEchoRuns", "---------- Ping Ended Due to Errors ----------"),
    PingCount,
    kPingTtlAndSequence,
    false,
    true};
const TEchoRuns::TEchoRunKind TEchoRuns::TraceRouteRun{
    TRunOperation::TraceRoute,
    QT_TRANSLATE_NOOP("TEchoRuns", "---------- Beginning Trace Route for %1 %2 ----------"),
    QT_TRANSLATE_NOOP("TEchoRuns", "---------- End of Trace Route for %1 ----------"),
    QT_TRANSLATE_NOOP("TEchoRuns", "********** Trace Route Aborted by User **********"),
    QT_TRANSLATE_NOOP("TEchoRuns", "---------- Trace Route Ended Due to Errors ----------"),
    kHopLimit,
    0,
    true,
    false};

TEchoRuns::TEchoRuns(TIdIcmpClient &client, TEchoRunWindow &window)
    : idICMP(client), FWindow(window), FPayload(QStringLiteral("12345678901234567890123456789012")) {
  idICMP.OnReply = [this](TIdComponent *sender, const TReplyStatus &status) { idICMPReply(sender, status); };
}

TEchoRuns::~TEchoRuns() { idICMP.OnReply = nullptr; }

void TEchoRuns::Ping(const QString &target) { RunEchoes(PingRun, target); }

void TEchoRuns::TraceRoute(const QString &target) { RunEchoes(TraceRouteRun, target); }

void TEchoRuns::ResetForActivation() {
  FTargetReached = false;
  FEchosSent = 0;
}

void TEchoRuns::HandOver() {
  if (!FPendingLines.isEmpty())
    FWindow.AppendRunLog(std::exchange(FPendingLines, QStringList()));
}

void TEchoRuns::RunEchoes(const TEchoRunKind &run, const QString &target) {
  const QString address = TargetAddressOrUnknown(target);
  const QString bracket =
      address == target || address == HostNotFound() ? QString() : QLatin1Char('[') + address + QLatin1Char(']');
  Write(tr(run.BeginLine).arg(target, bracket));
  HandOver();
  if (FWatcher)
    FWatcher->RunBegan(run.StopsAtTarget ? TEchoRunWatcher::TRunKind::TraceRoute : TEchoRunWatcher::TRunKind::Ping,
                       target,
                       address == HostNotFound() || address == Unknown() ? std::nullopt : std::optional(address));
  FRoundTripTimes.clear();
  if (run.StopsAtTarget)
    FTargetReached = false;
  FWindow.UpdateAddressHistory();
  // Names are looked up once in a run, and again in the next.
  FNames.Clear();
  const auto forgetNames = qScopeGuard([this] { FNames.Clear(); });

  QString failure;
  try {
    SendEchoes(run, target);
  } catch (...) {
    // The lines written before the error stay, the closing ones included.
    failure = RunFailureLine(run.Operation, std::current_exception());
    FRunEnd = TEchoRunWatcher::TRunEnd::Failed;
    Write(failure);
    Write(tr(run.ErrorEndLine));
    Write(QString());
  }
  // The closing lines follow one another with no event between them: the
  // window gets them together, so its view scrolls once, to the last.
  HandOver();
  if (FWatcher)
    FWatcher->RunEnded(FRunEnd, failure);
}

void TEchoRuns::SendEchoes(const TEchoRunKind &run, const QString &target) {
  idICMP.Host(target);
  FEchoNumber = 1;
  FCancelRequested = false;
  FWindow.EnterBusyState();

  // However the loop ends, the window is idle again before the closing
  // lines or the error lines appear.
  const auto backToIdle = qScopeGuard([this] {
    FWindow.EnterIdleState();
    FCancelRequested = false;
  });
  if (run.StopsAtTarget)
    TraceHops(run);
  else
    PingEchoes(run);

  FRunEnd = FCancelRequested ? TEchoRunWatcher::TRunEnd::Cancelled : TEchoRunWatcher::TRunEnd::Completed;
  if (FCancelRequested) {
    Write(tr(run.AbortLine));
  } else {
    if (run.ReportsStatistics) {
      Write(QString());
      ReportStatistics();
    }
    Write(tr(run.EndLine).arg(target));
  }
  Write(QString());
}

void TEchoRuns::PingEchoes(const TEchoRunKind &run) {
  if (run.ReportsStatistics)
    FEchosSent = 0;
  while (FEchoNumber <= run.EchoLimit && !FCancelRequested) {
    if (run.ReportsStatistics)
      ++FEchosSent;
    idICMP.SetTimeToLive(run.FixedTtlAndSequence);
    idICMP.SendEcho(FPayload, static_cast<std::uint16_t>(run.FixedTtlAndSequence));
    ++FEchoNumber;
    FWindow.ProcessPendingEvents();
  }
}

void TEchoRuns::TraceHops(const TEchoRunKind &run) {
  // Hop n's echo, once sent, at n - 1; FEchoNumber is the hop whose line
  // comes next.
  struct THop {
    TIdIcmpClient::TEchoTicket Ticket;
    bool Final = false;
  };
  std::vector<THop> hops;
  const auto abandon = qScopeGuard([this] { idICMP.AbandonEchoes(); });
  // Some hop's echo reply: the destination has answered, and no further
  // echo goes out.
  bool answered = false;
  std::uint64_t nextSend = IdTicks::ReadMilliseconds();

  for (;;) {
    const bool sending = !FCancelRequested && !answered && std::ssize(hops) < run.EchoLimit;
    if (sending && IdTicks::ReadMilliseconds() >= nextSend) {
      const auto hop = static_cast<std::int32_t>(hops.size() + 1);
      idICMP.SetTimeToLive(hop);
      hops.push_back({idICMP.StartEcho(FPayload, static_cast<std::uint16_t>(hop))});
      nextSend = IdTicks::ReadMilliseconds() + TraceHopIntervalMs;
    }

    std::int64_t waitMs = -1;
    const auto waitAtMost = [&waitMs](std::int64_t ms) { waitMs = waitMs < 0 ? ms : std::min(waitMs, ms); };
    if (sending) {
      const std::uint64_t now = IdTicks::ReadMilliseconds();
      waitAtMost(nextSend > now ? static_cast<std::int64_t>(nextSend - now) : 0);
    }
    if (const int deadline = idICMP.NextEchoDeadline(); deadline >= 0)
      waitAtMost(deadline);
    // The next line waits only for its name: look again soon.
    if (FEchoNumber <= std::ssize(hops) && hops[static_cast<std::size_t>(FEchoNumber - 1)].Final)
      waitAtMost(TraceNameLookMs);
    idICMP.AwaitEchoes(static_cast<int>(std::max<std::int64_t>(waitMs, 0)));

    // Each outcome's name is looked up as soon as it is final.
    for (THop &hop : hops) {
      if (hop.Final || !idICMP.EchoFinal(hop.Ticket))
        continue;
      hop.Final = true;
      const TReplyStatus &outcome = idICMP.EchoOutcome(hop.Ticket);
      answered = answered || outcome.ReplyKind == rkEchoReply;
      if (outcome.ReplyAddress != kNoAddress)
        FNames.Start(outcome.ReplyAddress);
    }
    // Lines from the front, in hop order, as soon as they are final. The
    // destination's line ends the trace before events are processed, so
    // a Cancel pressed meanwhile is not seen; after a Cancel, the line of
    // the hop under way is the last.
    while (FEchoNumber <= std::ssize(hops)) {
      const THop &hop = hops[static_cast<std::size_t>(FEchoNumber - 1)];
      const QString &from = idICMP.EchoOutcome(hop.Ticket).ReplyAddress;
      if (!hop.Final || (from != kNoAddress && !FNames.Known(from)))
        break;
      idICMP.ReportEcho(hop.Ticket);
      ++FEchoNumber;
      if (FTargetReached || FCancelRequested)
        return;
    }
    if (FEchoNumber > run.EchoLimit)
      return;

    FWindow.ProcessPendingEvents();
    // Cancelled with no hop under way.
    if (FCancelRequested && FEchoNumber > std::ssize(hops))
      return;
  }
}

void TEchoRuns::idICMPReply(TIdComponent * /*ASender*/, const TReplyStatus &AReplyStatus) {
  // Every answer counts as received, a router's included; an echo that
  // timed out does not.
  if (AReplyStatus.ReplyKind != rkTimedOut)
    FRoundTripTimes.push_back(static_cast<std::int32_t>(AReplyStatus.RoundTripMs));
  const QString name = ReplyHostNameOrUnknown(AReplyStatus.ReplyAddress);
  Write(tr("Reply #%1: RTT = %2ms  Bytes = %3  From = %4 (%5)")
            .arg(QString::number(FEchoNumber), QString::number(AReplyStatus.RoundTripMs),
                 QString::number(FPayload.length()), AReplyStatus.ReplyAddress, name));
  HandOver();
  if (FWatcher) {
    const bool named = name != NoResponse() && name != HostNameNotFound() && name != Unknown();
    FWatcher->EchoReported(FEchoNumber, AReplyStatus, named ? std::optional(name) : std::nullopt);
  }
  if (AReplyStatus.ReplyKind == rkEchoReply)
    FTargetReached = true;
}

QString TEchoRuns::LookupTargetAddress(const QString &host) {
  try {
    return GStack()->HostToAddress(host);
  } catch (...) {
    return HostNotFound();
  }
}

QString TEchoRuns::TargetAddressOrUnknown(const QString &host) {
  try {
    return LookupTargetAddress(host);
  } catch (...) {
    return Unknown();
  }
}

QString TEchoRuns::LookupReplyHostName(const QString &address) {
  if (address == kNoAddress)
    return NoResponse();
  try {
    return FNames.Name(address).value_or(HostNameNotFound());
  } catch (...) {
    return HostNameNotFound();
  }
}

QString TEchoRuns::ReplyHostNameOrUnknown(const QString &address) {
  try {
    return LookupReplyHostName(address);
  } catch (...) {
    return Unknown();
  }
}

void TEchoRuns::ReportStatistics() {
  ComputeRoundTripStats();
  const std::int32_t sent = FEchosSent;
  const auto received = static_cast<std::int32_t>(FRoundTripTimes.size());
  const std::int32_t lost = sent - received;
  Write(tr("Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)")
            .arg(sent)
            .arg(received)
            .arg(lost)
            .arg(LossPercentText(sent, received)));
  if (received > 0)
    Write(tr("Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms")
              .arg(FMinRtt)
              .arg(FMaxRtt)
              .arg(FAvgRtt));
}

void TEchoRuns::ComputeRoundTripStats() {
  FMaxRtt = 0;
  FMinRtt = 0;
  FAvgRtt = 0;
  const TRoundTripFigures figures = RoundTripFigures(FRoundTripTimes);
  FMaxRtt = figures.MaxRtt;
  FMinRtt = figures.MinRtt;
  FAvgRtt = figures.AvgRtt;
}

QString RunFailureLine(TRunOperation operation, const std::exception_ptr &error) {
  const bool ping = operation == TRunOperation::Ping;
  QString message;
  try {
    std::rethrow_exception(error);
  } catch (const EIdSocketError &socketError) {
    // The resolver knows the name but has no address for it.
    if (socketError.ErrorNumber() == IdWinsock::WSANO_DATA)
      return HostNotFound();
    return (ping ? QCoreApplication::translate("TEchoRuns", "Socket Error during PING operation: %1")
                 : QCoreApplication::translate("TEchoRuns", "Socket Error during Trace Route operation: %1"))
        .arg(socketError.Message());
  } catch (const EIdException &otherError) {
    message = otherError.Message();
  } catch (const std::exception &otherError) {
    // The program's own standard errors carry texts marked for translation
    // (RoundTripFigures); any other text stays as it is.
    message = QCoreApplication::translate("TEchoRuns", otherError.what());
  } catch (...) {
    message = QCoreApplication::translate("TEchoRuns", "unknown error");
  }
  return (ping ? QCoreApplication::translate("TEchoRuns", "Error during PING operation: %1")
               : QCoreApplication::translate("TEchoRuns", "Error during Trace Route operation: %1"))
      .arg(message);
}
