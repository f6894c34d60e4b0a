#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The figures of a ping run's statistics, worked out from the round-trip
// times of the answered echoes. Pure: no run, no window.

struct TRoundTripFigures {
  std::int32_t MinRtt = 0;
  std::int32_t MaxRtt = 0;
  std::int32_t AvgRtt = 0;
};

// Minimum, maximum and average of the times in milliseconds; all 0 when
// there are none. The average is rounded half to even (2.5 gives 2, 3.5
// gives 4). Raises std::overflow_error when the sum leaves 32 bits.
TRoundTripFigures RoundTripFigures(const std::vector<std::int32_t> &roundTripTimes);

// The lost share of the echoes sent, in whole percent rounded half to even
// (12.5 gives 12, 37.5 gives 38); "**" when nothing was sent.
QString LossPercentText(std::int32_t sent, std::int32_t received);
