/*
 * Turns numbers typed on the salary form into checked and rounded values, and works out the
 * amounts that follow from day counts. A refused value comes back as an empty optional or as
 * OutOfRange, so the caller has to look at the result before it stores anything. DailyRatesOf
 * makes the rates that AutomaticCompensationAmount later multiplies by the days. No state is kept
 * between calls: rates, rows and working days come in as arguments.
 */
#include "work/tilo/salary_rules.h"

#include <array>
#include <cmath>

#include "shared/payroll/rate.h"
#include "shared/text/amount.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "shared/text/rounding.h"

namespace tilo {

namespace {

constexpr std::size_t kAmountCharacters = 15;
constexpr std::size_t kDayWidth = 2;

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text::trimRight(text);
}

}  // namespace

DailyRates DailyRatesOf(double halfMinimumIncome, int workDays, bool benefitFactors) {
  if (workDays == 0) return {};
  // Worked in long double and left unrounded. Half income 500 and 20 working days give 50 a day,
  // and with the factors 45 and 40.
  const long double r = 2.0L * static_cast<long double>(halfMinimumIncome) / static_cast<long double>(workDays);
  DailyRates rates;
  rates.full = static_cast<double>(r);
  rates.ninety = static_cast<double>(benefitFactors ? 0.9L * r : r);
  rates.eighty = static_cast<double>(benefitFactors ? 0.8L * r : r);
  return rates;
}

// Adding 0.0 turns a negative zero into plain zero: -0.3 with n = 1 rounds to -0.0. With n = 10,
// 2.25 becomes 23 / 10 = 2.3.
double RoundToPart(double value, double n) { return std::round(value * n) / n + 0.0; }

double RoundAsAmount(double value, bool wholeUnits) { return wholeUnits ? RoundToPart(value, 1) : text::round2(value); }

// The limits are tested on the value as it comes, before rounding. They are not symmetric: for
// types 2, 3, 4 and 7 without whole units -100 itself is refused, with whole units -9999 is still
// taken.
ItemValue CheckItemValue(double& value, int type, bool wholeUnits) {
  const double v = value;
  switch (type) {
    case 1: value = RoundAsAmount(v, wholeUnits); return ItemValue::Accepted;
    case 2:
    case 3:
    case 4:
    case 7:
      if (wholeUnits) {
        if (v < -9999 || v >= 99999) return ItemValue::OutOfRange;
        value = RoundToPart(v, 1);
      } else {
        if (v <= -100 || v >= 1000) return ItemValue::OutOfRange;
        value = text::round2(v);
      }
      return ItemValue::Accepted;
    case 6:
      if (v < -1 || v >= 10) return ItemValue::OutOfRange;
      value = RoundToPart(v, 1000);
      return ItemValue::Accepted;
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
      if (v < -10 || v >= 100) return ItemValue::OutOfRange;
      value = RoundToPart(v, 1000);
      return ItemValue::Accepted;
    // Other types, 0 among them, accept the value without a limit and without rounding.
    default: return ItemValue::Accepted;
  }
}

std::optional<double> ReadTypedAmount(std::string_view text, bool wholeUnits) {
  std::array<char, kAmountCharacters> field{};
  field.fill(' ');
  // Text past the 15th character is dropped without notice; shorter text keeps the blanks filled
  // in above.
  for (std::size_t i = 0; i < field.size() && i < text.size(); ++i) field[i] = text[i];
  double value = 0;
  if (text::ParseAmount(field, value, "(F10.0)") == text::Parsed::NotANumber) return std::nullopt;
  // A value equal to the limit still passes. There is no lower limit here, so a negative amount is
  // returned as read.
  if (value > (wholeUnits ? 10'000'000.0 : 1'000'000.0)) return std::nullopt;
  return value;
}

std::optional<int> ReadTypedDays(std::string_view text) {
  const std::string_view days = trimBlanks(text);
  // The width is tested after trimming, so blanks around a number do not count, and the result
  // lies within 0 to 99.
  if (days.size() > kDayWidth) return std::nullopt;
  long long value = 0;
  if (text::readI(days, static_cast<int>(kDayWidth), value) == text::Parsed::NotANumber || value < 0)
    return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> CheckHours(double hours) {
  if (hours > 720 || hours < 0) return std::nullopt;
  return RoundToPart(hours, 10);
}

std::optional<double> CheckPercentage(double percentage) {
  if (percentage >= 100 || percentage < 0) return std::nullopt;
  return RoundToPart(percentage, 100);
}

double Item1Amount(double baseSalary, int workDays, int daysOfItem1, double percentage) {
  if (workDays == 0) return 0.0;
  // Base 1000, 20 working days and 5 days of item 1 give x = 250; with 10 percent the result is
  // 275.
  const double x = baseSalary / workDays * daysOfItem1;
  // x and p % of it: (100 + p) % of x.
  return payroll::PercentOf(100 + percentage, payroll::kPercentageDecimals, x);
}

std::optional<double> AutomaticCompensationAmount(int row, int days, const CompensationRows& rows,
                                                  const DailyRates& rates, double baseSalary, double percentage,
                                                  int workDays) {
  // Separate tests, not an else chain, let a later match replace an earlier one. A row number left
  // at 0 matches none of rows 1 to 6.
  std::optional<double> amount;
  // The amounts from the daily rates are stored as they come and only shown
  // in cents; the employer's sickness is stored in cents.
  if (row == rows.sickLeave) amount = days * rates.eighty;
  if (row == rows.pregnancy) amount = days * rates.ninety;
  if (row == rows.maternity) amount = days * rates.full;
  if (row == rows.employerSick) {
    // The wage of one day with the percentage added: base 1000, 10 percent and 20 days give 55.
    // Three days at 70 percent then give 115.50.
    const double wage = workDays == 0 ? 0.0
                                      : (payroll::RateValue(percentage, payroll::kPercentageDecimals) + 100) *
                                            baseSalary / workDays / 100;
    amount = payroll::PercentOf(rows.employerSickPercent, payroll::kPercentageDecimals, days * wage);
  }
  return amount;
}

std::optional<int> EmployerSickDaysWarning(int daysThisMonth, int daysBefore) {
  const int total = daysThisMonth + daysBefore;
  // Exactly 15 days give no warning; 6 + 10 returns 16.
  if (total > 15) return total;
  return std::nullopt;
}

}  // namespace tilo
