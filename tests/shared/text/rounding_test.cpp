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
  const Case cases[] = {
      {0, 0}, {12.5, 12.5}, {1.234, 1.23}, {1.236, 1.24},
      // decimal halves, whichever side of the half the double lies
      {1.005, 1.01}, {2.675, 2.68}, {1.015, 1.02}, {1.025, 1.03}, {0.125, 0.13}, {0.285, 0.29},
      {-1.005, -1.01}, {-2.675, -2.68}, {-0.005, -0.01}, {0.005, 0.01},
      // halves left by a short computation
      {100.25 * 0.1, 10.03}, {0.1 * 3 * 0.05, 0.02}, {1.1 * 1.1, 1.21},
      // really below the half
      {2.67499, 2.67}, {1.00499999, 1.0}, {0.0049999, 0},
      // large amounts are not pulled up
      {1000000.004, 1000000.0}, {1000000.005, 1000000.01}, {1234567.895, 1234567.9},
      {12345678.1249, 12345678.12}, {99999999.995, 100000000.0},
      // whole numbers beyond a fraction's reach stay
      {5e15, 5e15}, {-9007199254740993.0, -9007199254740993.0},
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
