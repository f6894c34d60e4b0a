#pragma once

#include "runs/EchoRunWatcher.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// One mark of the chart: a hop of a trace or an echo of a ping.
struct TChartPoint {
  std::int32_t Number = 0;
  // The round-trip time, or nothing for a hop or echo nobody answered.
  std::optional<std::uint32_t> RoundTripMs;
  QString Address; // dotted, empty when nobody answered
  std::optional<QString> Name;
  TReplyKind Kind = rkTimedOut;
  // The destination itself answered (an echo reply).
  bool Destination = false;

  bool Answered() const { return RoundTripMs.has_value(); }
  // What a label shows: the name where one was found, else the address.
  QString Label() const { return Name.value_or(Address); }
};

// One run as the chart shows it, live while it is under way.
struct TChartRun {
  using TRunKind = TEchoRunWatcher::TRunKind;
  using TRunEnd = TEchoRunWatcher::TRunEnd;

  TRunKind Kind = TRunKind::Ping;
  QString Target;                 // as typed
  std::optional<QString> Address; // nothing when the name did not resolve
  std::vector<TChartPoint> Points;
  bool Running = true;
  TRunEnd End = TRunEnd::Completed; // once not Running
  QString Failure;                  // the first error line of a failed run

  // Where the run went: the address, else the name typed.
  QString Destination() const { return Address.value_or(Target); }
  // The first point where the destination answered, or nothing.
  const TChartPoint *Reached() const;
  // Fastest, average (rounded half to even) and slowest answer, as the
  // ping's statistics count them; nothing without an answer.
  struct TFigures {
    std::int32_t Min = 0, Avg = 0, Max = 0;
  };
  std::optional<TFigures> Figures() const;
};

// A hop whose answering address differs from the previous run's.
struct TRouteChange {
  std::int32_t Hop = 0;
  QString Before;
  QString Now;
};

// The runs the chart shows: the one under way or the last, and the one
// before it of the same kind to the same address since the program
// started. Fed by the runs as they write their lines; pure data, so that
// tests can read it without pixels.
class TRunChartModel : public TEchoRunWatcher {
public:
  // Called after every change, on the runs' thread.
  std::function<void()> OnChanged;

  const TChartRun *Current() const { return FCurrent ? &*FCurrent : nullptr; }
  const TChartRun *Previous() const { return FPrevious ? &*FPrevious : nullptr; }
  // Hops of a trace that both this run and the previous one heard from,
  // with another address now.
  std::vector<TRouteChange> RouteChanges() const;

  void RunBegan(TRunKind kind, const QString &target, const std::optional<QString> &address) override;
  void EchoReported(std::int32_t number, const TReplyStatus &status, const std::optional<QString> &name) override;
  void RunEnded(TRunEnd end, const QString &failure) override;

private:
  void Changed() {
    if (OnChanged)
      OnChanged();
  }

  std::optional<TChartRun> FCurrent;
  std::optional<TChartRun> FPrevious;
  // The last finished run of each kind to each address.
  std::map<std::pair<TRunKind, QString>, TChartRun> FLastRuns;
};
