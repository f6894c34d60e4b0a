// The figures of the ping statistics, as a table of round-trip times and
// the figures they give.

#include "runs/RoundTripFigures.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>

namespace {

// One table row: the test name, the round-trip times in list order, and the minimum, maximum and
// average they should give.
struct TFiguresCase {
  const char *Name;
  std::vector<std::int32_t> Times;
  TRoundTripFigures Expected;
};

// GoogleTest calls this overload to print a parameter in failure messages, so a failing row shows
// only its name instead of its vector and expected figures.
void PrintTo(const TFiguresCase &row, std::ostream *out) { *out << row.Name; }

class RoundTripFiguresTest : public testing::TestWithParam<TFiguresCase> {};

// The average is the sum divided by the count, rounded half to even. For example, {2, 2, 3, 3}
// sums to 10, and 10 / 4 = 2.5 rounds to 2, while {3, 3, 4, 4} sums to 14, and 14 / 4 = 3.5 rounds
// to 4; an empty list gives zero for all three figures.
TEST_P(RoundTripFiguresTest, MinMaxAndAverageRoundedHalfToEven) {
  const TFiguresCase &row = GetParam();
  const TRoundTripFigures figures = RoundTripFigures(row.Times);
  EXPECT_EQ(figures.MinRtt, row.Expected.MinRtt);
  EXPECT_EQ(figures.MaxRtt, row.Expected.MaxRtt);
  EXPECT_EQ(figures.AvgRtt, row.Expected.AvgRtt);
}

INSTANTIATE_TEST_SUITE_P(Times, RoundTripFiguresTest,
                         testing::Values(TFiguresCase{"none_answered", {}, {0, 0, 0}},
                                         TFiguresCase{"one", {7}, {7, 7, 7}},
                                         TFiguresCase{"1_2_half_of_3_to_even_2", {1, 2}, {1, 2, 2}},
                                         TFiguresCase{"2_2_3_3_average_2_5_to_2", {2, 2, 3, 3}, {2, 3, 2}},
                                         TFiguresCase{"3_3_4_4_average_3_5_to_4", {3, 3, 4, 4}, {3, 4, 4}},
                                         TFiguresCase{"4_6_5_in_list_order", {4, 6, 5}, {4, 6, 5}},
                                         TFiguresCase{"all_zero", {0, 0, 0, 0}, {0, 0, 0}},
                                         TFiguresCase{"largest_sum_that_fits",
                                                      {std::numeric_limits<std::int32_t>::max() - 1, 1},
                                                      {1, std::numeric_limits<std::int32_t>::max() - 1, 1073741824}}),
                         [](const testing::TestParamInfo<TFiguresCase> &info) { return std::string(info.param.Name); });

// Any sum above INT32_MAX raises, even a sum just one past it: 1500000001 * 2 = 3000000002, and
// INT32_MAX + 1. The try block also checks the message text, and ADD_FAILURE is reached only when
// nothing is thrown.
TEST(RoundTripFigures, SumLeavingThirtyTwoBitsRaises) {
  EXPECT_THROW(RoundTripFigures({1500000001, 1500000001}), std::overflow_error);
  EXPECT_THROW(RoundTripFigures({std::numeric_limits<std::int32_t>::max(), 1}), std::overflow_error);
  try {
    RoundTripFigures({2000000000, 2000000000});
    ADD_FAILURE() << "no error for a sum of 4000000000";
  } catch (const std::overflow_error &error) {
    EXPECT_STREQ(error.what(), "Integer overflow in the sum of the round-trip times");
  }
}

struct TLossCase {
  const char *Name;
  std::int32_t Sent;
  std::int32_t Received;
  const char *Expected;
};

void PrintTo(const TLossCase &row, std::ostream *out) { *out << row.Name; }

class LossPercentTest : public testing::TestWithParam<TLossCase> {};

TEST_P(LossPercentTest, WholePercentRoundedHalfToEven) {
  const TLossCase &row = GetParam();
  EXPECT_EQ(LossPercentText(row.Sent, row.Received).toStdString(), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Echoes, LossPercentTest,
                         testing::Values(TLossCase{"nothing_sent", 0, 0, "**"}, TLossCase{"none_lost", 4, 4, "0"},
                                         TLossCase{"all_lost", 4, 0, "100"}, TLossCase{"half_lost", 4, 2, "50"},
                                         TLossCase{"three_of_four_lost", 4, 1, "75"},
                                         TLossCase{"12_5_to_even_12", 8, 7, "12"},
                                         TLossCase{"37_5_to_even_38", 8, 5, "38"},
                                         TLossCase{"one_of_three_33_3_to_33", 3, 2, "33"},
                                         TLossCase{"two_of_three_66_7_to_67", 3, 1, "67"}),
                         [](const testing::TestParamInfo<TLossCase> &info) { return std::string(info.param.Name); });

} // namespace
