#include "shared/dates/public_holidays.h"

namespace dates {

namespace {

constexpr MonthDay kHolidays[] = {{1, 1}, {3, 3},  {5, 1},   {5, 6},   {5, 24},
                                  {9, 6}, {9, 22}, {12, 24}, {12, 25}, {12, 26}};

// Days the government declared non-working, by year. A year's list comes
// with its decision; the working-day files carry the counts as well.
struct DecreedDay {
  int year;
  MonthDay date;
};
constexpr DecreedDay kDecreed[] = {{2025, {12, 31}}, {2026, {1, 2}}};

constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DayOfYear(int day, int month, int year) {
  return kDaysBeforeMonth[month - 1] + day + (month > 2 && IsLeap(year) ? 1 : 0);
}

}  // namespace

MonthDay OrthodoxEaster(int year) {
  // The Julian date of Easter (Meeus), then 13 days on to the Gregorian
  // calendar, as between 1900 and 2099.
  const int a = year % 4, b = year % 7, c = year % 19;
  const int d = (19 * c + 15) % 30;
  const int e = (2 * a + 4 * b - d + 34) % 7;
  int month = (d + e + 114) / 31;
  int day = (d + e + 114) % 31 + 1 + 13;
  const int monthLength = month == 3 ? 31 : 30;
  if (day > monthLength) {
    day -= monthLength;
    ++month;
  }
  return {month, day};
}

DayOff DayOffOn(int day, int month, int year) {
  for (const MonthDay& h : kHolidays)
    if (h.month == month && h.day == day) return DayOff::Holiday;
  const MonthDay easter = OrthodoxEaster(year);
  const int fromEaster = DayOfYear(day, month, year) - DayOfYear(easter.day, easter.month, year);
  if (fromEaster >= -2 && fromEaster <= 1) return DayOff::Easter;
  for (const DecreedDay& d : kDecreed)
    if (d.year == year && d.date.month == month && d.date.day == day) return DayOff::Decreed;
  return DayOff::None;
}

}  // namespace dates
