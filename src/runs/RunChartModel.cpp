/*
 * Holds the data the chart draws. RunBegan opens FCurrent and takes, as FPrevious, the last
 * finished run of the same kind to the same destination. EchoReported appends a point per echo.
 * RunEnded closes the run and, unless it failed or had no points, stores it in FLastRuns for a
 * later run to compare with. Each change calls Changed, while Reached, Figures and RouteChanges
 * only read the runs.
 */
#include "runs/RunChartModel.h"

#include "runs/RoundTripFigures.h"

#include <stdexcept>

const TChartPoint *TChartRun::Reached() const {
  for (const TChartPoint &point : Points)
    if (point.Destination)
      return &point;
  return nullptr;
}

std::optional<TChartRun::TFigures> TChartRun::Figures() const {
  std::vector<std::int32_t> times;
  for (const TChartPoint &point : Points)
    if (point.RoundTripMs)
      times.push_back(static_cast<std::int32_t>(*point.RoundTripMs));
  if (times.empty())
    return std::nullopt;
  try {
    const TRoundTripFigures figures = RoundTripFigures(times);
    // TFigures lists Min, Avg, Max, while TRoundTripFigures stores Min, Max, Avg, so the fields
    // are named one by one.
    return TFigures{figures.MinRtt, figures.AvgRtt, figures.MaxRtt};
  } catch (const std::overflow_error &) {
    // Times no network gives; the chart still draws them, without figures.
    return std::nullopt;
  }
}

std::vector<TRouteChange> TRunChartModel::RouteChanges() const {
  std::vector<TRouteChange> changes;
  // Only traces compare routes, and only when a previous run was found.
  if (!FCurrent || !FPrevious || FCurrent->Kind != TRunKind::TraceRoute)
    return changes;
  for (const TChartPoint &now : FCurrent->Points) {
    // Points are matched by hop number: hop 3 now is compared with element 2 of the previous run's
    // points.
    const auto index = static_cast<std::size_t>(now.Number - 1);
    if (now.Number < 1 || index >= FPrevious->Points.size())
      continue;
    const TChartPoint &before = FPrevious->Points[index];
    if (now.Answered() && before.Answered() && now.Address != before.Address)
      changes.push_back({now.Number, before.Address, now.Address});
  }
  return changes;
}

void TRunChartModel::RunBegan(TRunKind kind, const QString &target, const std::optional<QString> &address) {
  FCurrent = TChartRun{kind, target, address, {}, true, TRunEnd::Completed, {}};
  // FPrevious is a copy of the stored run, so it stays as it was while FCurrent grows.
  const auto last = FLastRuns.find({kind, FCurrent->Destination()});
  if (last != FLastRuns.end())
    FPrevious = last->second;
  else
    FPrevious.reset();
  Changed();
}

void TRunChartModel::EchoReported(std::int32_t number, const TReplyStatus &status, const std::optional<QString> &name) {
  if (!FCurrent)
    return;
  TChartPoint point;
  point.Number = number;
  point.Kind = status.ReplyKind;
  // A timed-out echo keeps only its number and kind, so Answered is false for it.
  if (status.ReplyKind != rkTimedOut) {
    point.RoundTripMs = status.RoundTripMs;
    point.Address = status.ReplyAddress;
    point.Name = name;
    point.Destination = status.ReplyKind == rkEchoReply;
  }
  FCurrent->Points.push_back(std::move(point));
  Changed();
}

void TRunChartModel::RunEnded(TRunEnd end, const QString &failure) {
  if (!FCurrent)
    return;
  FCurrent->Running = false;
  FCurrent->End = end;
  FCurrent->Failure = failure;
  // Only a run that went somewhere is worth comparing with.
  if (end != TRunEnd::Failed && !FCurrent->Points.empty())
    FLastRuns[{FCurrent->Kind, FCurrent->Destination()}] = *FCurrent;
  Changed();
}
