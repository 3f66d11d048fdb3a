#include <gtest/gtest.h>

#include "platform/os/cp1251.h"
#include "work/tilo/salary_rules.h"

namespace tilo_test {
namespace {

using namespace cp1251::literals;
using enum tilo::ItemValue;

struct ItemCase {
  int type;
  bool wholeUnits;
  double typed;
  tilo::ItemValue result;
  double stored;  // the value after the check (unchanged when refused)
};

TEST(CheckItemValue, LimitsAndRoundingByType) {
  const ItemCase cases[] = {
      // Amounts: any value, to cents or to whole units.
      {1, false, 1234.565, Accepted, 1234.57},
      {1, false, -99999999.994, Accepted, -99999999.99},
      {1, true, 1234.5, Accepted, 1235},
      {1, true, -0.4, Accepted, 0},
      // Quantities of types 2, 3, 4 and 7.
      {2, false, 999.99, Accepted, 999.99},
      {2, false, 999.999, Accepted, 1000.0},  // inside the limit, rounded afterwards
      {2, false, 1000, OutOfRange, 1000},
      {3, false, -99.994, Accepted, -99.99},
      {4, false, -100, OutOfRange, -100},
      {7, false, 12.345, Accepted, 12.35},
      {2, true, 99998.6, Accepted, 99999},
      {2, true, 99999, OutOfRange, 99999},
      {3, true, -9999, Accepted, -9999},
      {4, true, -9999.01, OutOfRange, -9999.01},
      {7, true, 500.5, Accepted, 501},
      // Type 6: a factor below 10, to a thousandth, whatever the flag.
      {6, false, 9.9994, Accepted, 9.999},
      {6, true, 9.9994, Accepted, 9.999},
      {6, false, 10, OutOfRange, 10},
      {6, false, -1, Accepted, -1},
      {6, false, -1.0001, OutOfRange, -1.0001},
      // Percentages of types 5 and 8..12.
      {5, false, 99.9994, Accepted, 99.999},
      {8, true, 4.8005, Accepted, 4.801},
      {9, false, 100, OutOfRange, 100},
      {10, false, -10, Accepted, -10},
      {11, false, -10.001, OutOfRange, -10.001},
      {12, false, 12.3456, Accepted, 12.346},
      // Unused items and unknown types take the value as it is.
      {0, false, 123456.789, Accepted, 123456.789},
      {13, true, -5.5555, Accepted, -5.5555},
  };
  for (const ItemCase& c : cases) {
    double v = c.typed;
    EXPECT_EQ(tilo::CheckItemValue(v, c.type, c.wholeUnits), c.result)
        << "type " << c.type << " whole " << c.wholeUnits << " value " << c.typed;
    EXPECT_DOUBLE_EQ(v, c.stored) << "type " << c.type << " whole " << c.wholeUnits << " value " << c.typed;
  }
}

TEST(TypedAmount, BlanksCommasAndTheUpperLimit) {
  struct Case {
    std::string text;
    bool wholeUnits;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1 234,56", false, 1234.56},
      {"12=5", false, 12.5},
      {"7л25"_cp.str(), false, 7.25},
      {"", false, 0.0},
      {"1000000", false, 1000000.0},
      {"1000000.01", false, std::nullopt},
      {"10000000", true, 10000000.0},
      {"10000000.01", true, std::nullopt},
      {"-5000000", false, -5000000.0},  // no lower limit here
      {"abc", false, std::nullopt},
      {"1.234,56", false, std::nullopt},
      // Only the first 15 characters count.
      {"123456789012345678", false, std::nullopt},
      {"            12345678", false, 123.0},
  };
  for (const Case& c : cases) {
    const std::optional<double> read = tilo::ReadTypedAmount(c.text, c.wholeUnits);
    EXPECT_EQ(read.has_value(), c.value.has_value()) << c.text;
    if (read && c.value) {
      EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
    }
  }
  // With the whole-units flag the base salary of 1 234,56 becomes 1235.
  EXPECT_EQ(tilo::RoundAsAmount(*tilo::ReadTypedAmount("1 234,56", true), true), 1235.0);
}

TEST(TypedDays, TwoCharactersAtMostAndNeverNegative) {
  EXPECT_EQ(tilo::ReadTypedDays("12"), 12);
  EXPECT_EQ(tilo::ReadTypedDays(" 5"), 5);
  EXPECT_EQ(tilo::ReadTypedDays("5 "), 5);
  EXPECT_EQ(tilo::ReadTypedDays("  "), 0);
  EXPECT_EQ(tilo::ReadTypedDays(""), 0);
  EXPECT_EQ(tilo::ReadTypedDays("123"), std::nullopt);  // too long: refused, not cut to 12
  EXPECT_EQ(tilo::ReadTypedDays("-1"), std::nullopt);
  EXPECT_EQ(tilo::ReadTypedDays("1a"), std::nullopt);
}

TEST(HoursAndPercentage, LimitsAndRounding) {
  EXPECT_EQ(tilo::CheckHours(720), 720.0);
  EXPECT_EQ(tilo::CheckHours(720.05), std::nullopt);
  EXPECT_EQ(tilo::CheckHours(-0.01), std::nullopt);
  EXPECT_DOUBLE_EQ(*tilo::CheckHours(7.25), 7.3);
  EXPECT_DOUBLE_EQ(*tilo::CheckPercentage(99.994), 99.99);
  EXPECT_EQ(tilo::CheckPercentage(100), std::nullopt);
  EXPECT_EQ(tilo::CheckPercentage(-1), std::nullopt);
  EXPECT_EQ(tilo::CheckPercentage(0), 0.0);
}

TEST(Item1, FromTheBaseSalaryTheDaysAndThePercentage) {
  EXPECT_DOUBLE_EQ(tilo::Item1Amount(1000.0, 20, 20, 10.0), 1100.0);
  EXPECT_DOUBLE_EQ(tilo::Item1Amount(1000.0, 20, 10, 10.0), 550.0);
  EXPECT_DOUBLE_EQ(tilo::Item1Amount(1000.0, 21, 1, 0.0), 47.62);
  EXPECT_DOUBLE_EQ(tilo::Item1Amount(1000.0, 0, 10, 10.0), 0.0);  // no working days: nothing to divide
  // The percentage as stored (a real4) counts as its decimal: 1505.00 and
  // 2.1 % of it, 31.605, are 1536.61.
  EXPECT_EQ(tilo::Item1Amount(1505.0, 20, 20, 2.1f), 1536.61);
}

TEST(DailyRates, FullNinetyAndEightyPerCent) {
  const tilo::DailyRates withFactors = tilo::DailyRatesOf(500.0, 20, true);
  EXPECT_DOUBLE_EQ(withFactors.full, 50.0);
  EXPECT_DOUBLE_EQ(withFactors.ninety, 45.0);
  EXPECT_DOUBLE_EQ(withFactors.eighty, 40.0);
  const tilo::DailyRates without = tilo::DailyRatesOf(500.0, 20, false);
  EXPECT_DOUBLE_EQ(without.ninety, 50.0);
  EXPECT_DOUBLE_EQ(without.eighty, 50.0);
  EXPECT_DOUBLE_EQ(tilo::DailyRatesOf(500.0, 0, true).full, 0.0);
}

TEST(AutomaticCompensation, AmountsFromTheDailyRatesByRow) {
  const tilo::DailyRates factors = tilo::DailyRatesOf(500.0, 20, true);
  const tilo::DailyRates plain = tilo::DailyRatesOf(500.0, 20, false);
  const tilo::CompensationRows rows{
      .sickLeave = 2, .pregnancy = 4, .maternity = 3, .employerSick = 5, .employerSickPercent = 70.0};
  struct Case {
    int row;
    int days;
    const tilo::DailyRates* rates;
    std::optional<double> amount;
  };
  const Case cases[] = {
      {2, 5, &factors, 200.0},  // sick leave: 80 %
      {2, 5, &plain, 250.0},
      {4, 3, &factors, 135.0},  // pregnancy: 90 %
      {3, 7, &factors, 350.0},  // maternity: the full rate
      // The employer's sickness: (10 % + 100) x 1000 / 20 / 100 = 55 a day, 70 % of it.
      {5, 2, &factors, 77.0},
      {1, 5, &factors, std::nullopt},
      {6, 5, &factors, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tilo::AutomaticCompensationAmount(c.row, c.days, rows, *c.rates, 1000.0, 10.0, 20), c.amount)
        << "row " << c.row;

  // Rates of a third are stored unrounded (days x the daily rate), the
  // employer's sickness in cents.
  const tilo::DailyRates third = tilo::DailyRatesOf(310.0, 21, true);
  EXPECT_DOUBLE_EQ(*tilo::AutomaticCompensationAmount(2, 1, rows, third, 0, 0, 21), third.eighty);
  EXPECT_NE(*tilo::AutomaticCompensationAmount(2, 1, rows, third, 0, 0, 21), 23.62);
  EXPECT_DOUBLE_EQ(*tilo::AutomaticCompensationAmount(5, 1, rows, third, 310.0, 0, 21), 10.33);  // 310 / 21 x 70 %
  // Half a cent goes up: 1005 / 20 = 50.25 a day, 70 % of it 35.175.
  EXPECT_EQ(*tilo::AutomaticCompensationAmount(5, 1, rows, third, 1005.0, 0, 20), 35.18);
  // The employer's row named twice wins over the sick-leave rule.
  const tilo::CompensationRows same{.sickLeave = 2, .employerSick = 2, .employerSickPercent = 70.0};
  EXPECT_DOUBLE_EQ(*tilo::AutomaticCompensationAmount(2, 2, same, factors, 1000.0, 10.0, 20), 77.0);
}

TEST(EmployerSickDays, WarningAboveFifteenInTheYear) {
  EXPECT_EQ(tilo::EmployerSickDaysWarning(5, 10), std::nullopt);
  EXPECT_EQ(tilo::EmployerSickDaysWarning(6, 10), 16);
}

}  // namespace
}  // namespace tilo_test
