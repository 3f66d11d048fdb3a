#include "shared/payroll/pay_item_amount.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shared/payroll/round2.h"

namespace {

using payroll::LookupBracket;
using payroll::MonthResults;
using payroll::PayItemAmount;

MonthResults Bases() {
  MonthResults r;
  r.daysWorked = 10;
  r.daysWithLeave = 15;
  r.daysWithBenefits = 18;
  r.workedSalaryBase = 1234.00;
  r.healthInsurableIncome = 2000.00;
  r.socialInsurableIncome = 1500.00;
  r.taxableSum = 3000.00;
  r.incapacityBenefitsSum = 400.00;
  r.socialExpensesSum = 250.00;
  return r;
}

TEST(PayItemAmount, EachMethodFromItsBase) {
  struct Case {
    double value;
    int method;
    int workDays;
    double expected;
  } cases[] = {
      {123.456, 1, 21, 123.46},  {1.005, 1, 21, 1.00},      // 1.005 is stored as 1.00499999...: rounding works on the
                                                            // stored value
      {-1.005, 1, 21, -1.00},    {1000.00, 2, 21, 476.19},  // 1000 / 21 x 10
      {1000.00, 3, 21, 714.29},                             // 1000 / 21 x 15
      {1000.00, 4, 21, 857.14},                             // 1000 / 21 x 18
      {1000.00, 2, 5, 1000.00},                             // 10 days of 5: never above the entered value
      {-100.00, 2, 10, -100.00},                            // a full month of a negative value
      {-100.00, 2, 20, -50.00},  {-100.00, 2, 5, -100.00},  // never further from zero than the value
      {0.0, 4, 21, 0.0},         {1000.00, 2, 0, 0.0},      // no working days: nothing to prorate over
      {10.0, 5, 21, 123.40},                                // 10 % of 1234.00
      {1.5, 6, 21, 1851.00},                                // factor 1.5 of 1234.00
      {12.50, 7, 21, 125.00},                               // 10 days x 12.50
      {3.2, 8, 21, 64.00},       {8.38, 9, 21, 125.70},    {1.0, 10, 21, 30.00},  {70.0, 11, 21, 280.00},
      {2.0, 12, 21, 5.00},       {500.00, 0, 21, 0.0},     {500.00, 13, 21, 0.0}, {500.00, -1, 21, 0.0},
  };
  const MonthResults r = Bases();
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, PayItemAmount(c.value, c.method, c.workDays, r))
        << "value " << c.value << " method " << c.method << " WD " << c.workDays;
}

TEST(PayItemAmount, MethodSevenWithThreeDays) {
  MonthResults r;
  r.daysWorked = 3;
  EXPECT_EQ(37.50, PayItemAmount(12.50, 7, 21, r));
}

class LookupBracketTest : public ::testing::Test {
 protected:
  records::TaxTableImage image{};
  records::TaxTable table{image};
};

TEST_F(LookupBracketTest, OneRateAboveZero) {
  table.setBracketRate(2, 10.0f);
  for (int j = 3; j <= 16; ++j) table.setBracketBound(j, 999999999.00);
  EXPECT_EQ(123.46, LookupBracket(1234.56, table));  // 12345.6 cents
  EXPECT_EQ(0.0, LookupBracket(0.0, table));
  EXPECT_EQ(0.0, LookupBracket(-50.0, table));  // bracket 1, rate 0
}

TEST_F(LookupBracketTest, BoundsBelongToTheLowerBracketAndTheTopIsOpen) {
  table.setBracketBound(2, 1000.00);
  for (int j = 3; j <= 15; ++j) table.setBracketBound(j, 3000.00);
  table.setBracketBound(16, 1.00);  // not consulted
  table.setBracketRate(1, 5.0f);
  table.setBracketRate(2, 10.0f);
  table.setBracketBase(2, 0.0);
  table.setBracketBase(15, 200.00);
  table.setBracketRate(15, 20.0f);
  EXPECT_EQ(100.00, LookupBracket(2000.00, table));  // bracket 2
  EXPECT_EQ(300.00, LookupBracket(3500.00, table));  // bracket 15: 200 + 20 % of 500
  EXPECT_EQ(50.00, LookupBracket(1000.00, table));   // on the bound: bracket 1 at 5 %
  EXPECT_EQ(200.00, LookupBracket(3000.00, table));  // bracket 2 up to its bound
}

TEST_F(LookupBracketTest, RateCountsAsTheDecimalItShows) {
  // 2.1 is stored as 2.0999999046; it counts as 2.1: 2.1 % of 5.00 is 0.105,
  // half a cent, and goes up.
  table.setBracketRate(2, 2.1f);
  for (int j = 3; j <= 16; ++j) table.setBracketBound(j, 999999999.00);
  EXPECT_EQ(10.50, LookupBracket(500.00, table));
  EXPECT_EQ(0.11, LookupBracket(5.00, table));
  EXPECT_EQ(31.61, LookupBracket(1505.00, table));
}

TEST(Round2, HalvesAwayFromZeroOnTheStoredValue) {
  EXPECT_EQ(0.13, payroll::round2(0.125));
  EXPECT_EQ(-0.13, payroll::round2(-0.125));
  EXPECT_EQ(1.00, payroll::round2(1.005));  // 1.005 x 100 is 100.49999999999999
  EXPECT_FALSE(std::signbit(payroll::round2(-0.001)));
}

}  // namespace
