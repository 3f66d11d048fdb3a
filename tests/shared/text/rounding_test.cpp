#include "shared/text/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Round2, Table) {
  struct Case {
    double value;
    double cents;
  };
  // x times 100 rounded on the binary value as computed: a decimal half
  // that the double holds a hair below rounds down.
  const Case cases[] = {
      {0, 0},
      {12.5, 12.5},
      {1.234, 1.23},
      {1.236, 1.24},
      // exact halves after the multiplication round away from zero
      {0.125, 0.13},
      {2.675, 2.68},
      {12.345, 12.35},
      {0.005, 0.01},
      {-0.005, -0.01},
      {-2.675, -2.68},
      {1000000.005, 1000000.01},
      {1234567.895, 1234567.9},
      // the product lands below the half: down, as stored amounts were rounded
      {1.005, 1.0},
      {1.015, 1.01},
      {1.025, 1.02},
      {0.285, 0.28},
      {-1.005, -1.0},
      {2.67499, 2.67},
      {0.0049999, 0},
      {1000000.004, 1000000.0},
      // whole numbers beyond a fraction's reach stay
      {5e15, 5e15},
  };
  for (const Case& c : cases) EXPECT_EQ(text::round2(c.value), c.cents) << c.value;
}

TEST(Round2, NoNegativeZero) {
  EXPECT_FALSE(std::signbit(text::round2(-0.004)));
  EXPECT_FALSE(std::signbit(text::round2(-0.0)));
  EXPECT_TRUE(std::signbit(text::round2(-0.006)));
}

TEST(Round2, NonFiniteValuesComeBack) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(text::round2(inf), inf);
  EXPECT_EQ(text::round2(-inf), -inf);
  EXPECT_TRUE(std::isnan(text::round2(std::nan(""))));
}

TEST(RoundTo, DecimalHalvesOfTheWrittenNotation) {
  // The written notation counts a decimal half stored a hair below as the half.
  EXPECT_EQ(text::roundTo(1.005, 2), 1.01);
  EXPECT_EQ(text::roundTo(-1.005, 2), -1.01);
  EXPECT_EQ(text::roundTo(0.285, 2), 0.29);
  EXPECT_EQ(text::roundTo(1000000.004, 2), 1000000.0);
  EXPECT_EQ(text::roundTo(99999999.995, 2), 100000000.0);
}

TEST(RoundTo, OtherDecimals) {
  EXPECT_EQ(text::roundTo(2.5, 0), 3);
  EXPECT_EQ(text::roundTo(-2.5, 0), -3);
  EXPECT_EQ(text::roundTo(2.4999, 0), 2);
  EXPECT_EQ(text::roundTo(0.05, 1), 0.1);
  EXPECT_EQ(text::roundTo(1234.5678, 3), 1234.568);
  EXPECT_EQ(text::roundTo(7.7, -1), 8);
}

TEST(Round2, AgreesWithTheWrittenCents) {
  // round2 of any value is a whole number of cents: rounding it again
  // changes nothing.
  for (double v = -50; v < 50; v += 0.0037) {
    const double r = text::round2(v);
    EXPECT_EQ(text::round2(r), r) << v;
    EXPECT_EQ(std::round(r * 100) / 100, r) << v;
  }
}

}  // namespace
