#pragma once

#include "runs/RunChartModel.h"

#include <QString>

#include <vector>

// The plain-words reading of a run, from its results only: what the
// answers show and nothing beyond. A table of run shapes decides the main
// sentence; silent hops, addresses without a name and a changed route add
// sentences of their own.

enum class TRunShape {
  rsTraceUnderWay,
  rsPingUnderWay,
  rsNameNotFound,
  rsFailed,
  rsTraceReached,
  rsTraceUnreachable,
  rsTraceNothingAnswered,
  rsTraceAnsweredToTheEnd,
  rsTraceSilentTail,
  rsTraceCancelled,
  rsPingAllAnswered,
  rsPingSomeLost,
  rsPingNoneAnswered,
  rsPingCancelled,
};

TRunShape RunShape(const TChartRun &run);

// The reading: a short paragraph, in the user's language.
QString RunReading(const TChartRun &run, const std::vector<TRouteChange> &changes);

// Numbers as a short list, runs of consecutive ones as ranges: "2-4, 7".
QString NumberList(const std::vector<std::int32_t> &numbers);
