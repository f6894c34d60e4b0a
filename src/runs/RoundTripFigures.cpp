/*
 * Works out the ping statistics figures from a list of round-trip times, and the loss percentage.
 * Both round half to even through RoundHalfToEven, which uses only floor and fraction, so the
 * current rounding mode does not change them.
 */
#include "runs/RoundTripFigures.h"

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Rounds to the nearest integer, a half going to the even neighbour,
// whatever the floating-point rounding mode.
double RoundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5)
    return floor;
  if (fraction > 0.5)
    return floor + 1.0;
  // An exact half goes to the even neighbour: 2.5 has floor 2, fmod gives 0, result 2; 3.5 has
  // floor 3, result 4.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace

TRoundTripFigures RoundTripFigures(const std::vector<std::int32_t> &roundTripTimes) {
  TRoundTripFigures figures;
  if (roundTripTimes.empty())
    return figures;
  std::int32_t sum = 0;
  // Starting at the largest value makes the first time the minimum.
  std::int32_t minimum = std::numeric_limits<std::int32_t>::max();
  std::int32_t maximum = 0;
  for (const std::int32_t value : roundTripTimes) {
    // Checked on every addition, so no partial sum can wrap before the error is raised.
    if (__builtin_add_overflow(sum, value, &sum))
      // Marked for translation: the run's error line looks the text up.
      throw std::overflow_error(QT_TRANSLATE_NOOP("TEchoRuns", "Integer overflow in the sum of the round-trip times"));
    if (value < minimum)
      minimum = value;
    if (value > maximum)
      maximum = value;
  }
  figures.MinRtt = minimum;
  figures.MaxRtt = maximum;
  figures.AvgRtt =
      static_cast<std::int32_t>(RoundHalfToEven(static_cast<double>(sum) / static_cast<double>(roundTripTimes.size())));
  return figures;
}

QString LossPercentText(std::int32_t sent, std::int32_t received) {
  if (sent == 0)
    return QStringLiteral("**");
  // Sent 8 and received 7 leave 1 lost, which is 12.5 percent and rounds to 12.
  const std::int32_t lost = sent - received;
  return QString::number(
      static_cast<long long>(RoundHalfToEven(static_cast<double>(lost) / static_cast<double>(sent) * 100.0)));
}
