#include "shared/payroll/rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

using payroll::PercentOf;
using payroll::RateValue;

TEST(RateValue, TheDecimalTheRateShows) {
  EXPECT_EQ(2.1, RateValue(2.1f, 3));
  EXPECT_EQ(8.22, RateValue(8.22f, 3));
  EXPECT_EQ(10.58, RateValue(static_cast<double>(10.58f), 3));  // a real4 copied into a real8
  EXPECT_EQ(2.1, RateValue(2.1004f, 3));                        // past its decimals: dropped
  EXPECT_FALSE(std::signbit(RateValue(-0.0001, 3)));
}

TEST(PercentOf, HalfCentsGoUpAsOnPaper) {
  const struct {
    double rate;
    int decimals;
    double base;
    double expected;
  } cases[] = {
      {2.1f, 3, 1505.00, 31.61},    // 31.605
      {2.8f, 3, 1006.25, 28.18},    // 28.175
      {2.1f, 3, -1505.00, -31.61},  // halves away from zero
      {2.5, 3, 641.00, 16.03},      // a real8 entered value: 16.025
      {0.6, 3, 697.50, 4.19},       // 4.185
      {10, 0, 1505.05, 150.51},     // a whole-number rate on an amount with cents: 150.505
      {70.0f, 2, 50.25, 35.18},     // 35.175
      {8.22f, 3, 2100.00, 172.62},  // 8.2200003 counts as 8.22: 172.62 exactly
      {2.1f, 3, 0.0, 0.0},
      {2.1f, 3, 1504.7 + 0.3, 31.61},       // a sum of amounts with binary dust is 1505.00
      {10.0f, 2, 1234.5678, 123.46},        // a base with fractions of a cent is taken as it is
      {10.0f, 2, 1000.0 / 21 * 10, 47.62},  // 476.190476... x 10 %
      {2.1f, 3, 1e11, 2.1e9},               // large amounts stay exact
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, PercentOf(c.rate, c.decimals, c.base)) << c.rate << " % of " << c.base;
}

// Every salary of 620.25 to 2111.50 in quarters, at the employer's illness
// rate 2.1 and the universal fund's 2.8, gives what integer arithmetic on the
// decimal rate gives (the real4 rates were a cent short in 149 and 597 of
// these 5966 salaries).
TEST(PercentOf, EverySalaryOfARangeAsIntegerArithmetic) {
  for (const auto& [rate, thousandths] : {std::pair{2.1f, 2100}, std::pair{2.8f, 2800}}) {
    int wrong = 0;
    for (std::int64_t quarters = 2481; quarters <= 8446; ++quarters) {
      const std::int64_t cents = quarters * 25;
      // rate % of cents/100, in cents: thousandths x cents / 100000, halves up
      const std::int64_t expected = (thousandths * cents + 50000) / 100000;
      if (PercentOf(rate, 3, static_cast<double>(cents) / 100) != static_cast<double>(expected) / 100) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << rate;
  }
}

}  // namespace
