// The rules by which the salary form takes a typed value: limits and rounding
// by pay-item type, hours, percentage, day counts, the amount of item 1 from
// its days, and the compensation amounts that follow from a day count. Pure
// functions over numbers, so that every rule can be checked on its own.
#pragma once

#include <optional>
#include <string_view>

namespace tilo {

// The three daily compensation rates of the month, fixed at start-up.
struct DailyRates {
  double full = 0;    // DailyRate100
  double ninety = 0;  // DailyRate90
  double eighty = 0;  // DailyRate80
};

// R = 2 x half the minimum income / working days; with the benefit factors
// flag the 90 % and 80 % rates are 0.9 R and 0.8 R, else both R. A month
// without working days has rates of 0 (nothing to divide by).
DailyRates DailyRatesOf(double halfMinimumIncome, int workDays, bool benefitFactors);

// v x n rounded to a whole number, halves away from zero, divided by n.
double RoundToPart(double value, double n);
// To cents, or to whole units when the whole-units flag is set.
double RoundAsAmount(double value, bool wholeUnits);

// `CheckItemValue`: Accepted with `value` rounded in place when the item's
// type accepts it, OutOfRange (value unchanged) when it is not.
enum class [[nodiscard]] ItemValue{Accepted, OutOfRange};
ItemValue CheckItemValue(double& value, int type, bool wholeUnits);

// A typed amount: the first 15 characters read as "(F10.0)" (blanks dropped,
// comma, "=", "Л" and "л" as decimal point). Empty when the text does not
// read or the value lies above 1,000,000 (10,000,000 with the whole-units
// flag).
std::optional<double> ReadTypedAmount(std::string_view text, bool wholeUnits);

// A typed day count: at most two characters once blanks around it are
// dropped, a whole number not below 0. Empty otherwise.
std::optional<int> ReadTypedDays(std::string_view text);

// Hours: 0 <= h <= 720, rounded to 0.1. Percentage: 0 <= p < 100, rounded to
// 0.01. Empty when refused.
std::optional<double> CheckHours(double hours);
std::optional<double> CheckPercentage(double percentage);

// Item 1 from the base salary, the working days, the days of item 1 and the
// percentage: x = base / working days x days; x + p x x / 100 to cents. No
// working days: 0.
double Item1Amount(double baseSalary, int workDays, int daysOfItem1, double percentage);

// The rows of the compensation column whose amount follows the days.
struct CompensationRows {
  int sickLeave = 0;
  int pregnancy = 0;
  int maternity = 0;
  int employerSick = 0;
  double employerSickPercent = 0;
};

// The amount that row m (1..6) gets for `days`, or empty when the row is none
// of the automatic ones. A later rule overrides an earlier one: sick leave,
// pregnancy, maternity, the employer's sickness. Only the employer's
// sickness is rounded to cents; the others are days x the daily rate.
std::optional<double> AutomaticCompensationAmount(int row, int days, const CompensationRows& rows,
                                                  const DailyRates& rates, double baseSalary, double percentage,
                                                  int workDays);

// The employer-paid sickness days of the year once this month's count is
// added, when they pass 15 (the warning), else empty.
std::optional<int> EmployerSickDaysWarning(int daysThisMonth, int daysBefore);

}  // namespace tilo
