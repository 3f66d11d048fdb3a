/*
 * Checks dates and calculates with them as day numbers counted from 1 January 1981. Years are
 * normalized first, so two-digit and four-digit years give the same results. DaysBetweenDates
 * subtracts two results of DayNumber, while StepDate carries over month and year ends on local
 * copies and writes them back only when the new date is within the bounds.
 */
#include "shared/dates/date.h"

#include <array>
#include <cstdlib>

namespace dates {
namespace {

constexpr int kFirstYear = 1981;
constexpr int kLastYear = 2069;
constexpr std::array<int, 12> kMonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<int, 12> kMonthOffset = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool gregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int monthLength(int month, bool leap) { return month == 2 && leap ? 29 : kMonthLength[month - 1]; }

// Puts year, month and day into one number that orders like the dates: 31 May 2026 becomes
// 20260531.
int32_t sortKey(int day, int month, int year) {
  return NormalizeYear(static_cast<int16_t>(year)) * 10000 + month * 100 + day;
}

}  // namespace

int16_t NormalizeYear(int16_t year) {
  int y = year;
  // The order matters: 99 becomes 1999 here and is then passed over by the next test, while 26
  // goes on to become 2026.
  if (y < 100 && y > 80) y += 1900;
  if (y < 1000) y += 2000;
  return static_cast<int16_t>(y);
}

DateCheck ValidateDate(int16_t day, int16_t month, int16_t year) {
  const int y = NormalizeYear(year);
  if (y < kFirstYear || y > kLastYear) return DateCheck::Invalid;
  if (month < 1 || month > 12) return DateCheck::Invalid;
  if (day < 1 || day > monthLength(month, gregorianLeap(y))) return DateCheck::Invalid;
  return DateCheck::Valid;
}

int16_t DayNumber(int16_t day, int16_t month, int16_t year) {
  if (ValidateDate(day, month, year) == DateCheck::Invalid) return -1;
  const int y = NormalizeYear(year);
  const int k = y - kFirstYear;
  // Every fourth year from 1984 is a leap year within the range.
  int leapDays = k / 4;
  // k / 4 counts the leap days of earlier years: 0 for 1984 (k = 3), 1 for 1985. The year's own
  // leap day is added from March on.
  if (y % 4 == 0 && month > 2) ++leapDays;
  // For 31 December 2069: 365 * 88 + 22 + 334 + 31 - 1 = 32506, which still fits in int16_t.
  return static_cast<int16_t>(365 * k + leapDays + kMonthOffset[month - 1] + day - 1);
}

int16_t WeekdayOfDayNumber(int16_t dayNumber) {
  static constexpr std::array<int16_t, 7> kWeekdays = {4, 5, 6, 7, 1, 2, 3};
  // The second modulo brings negative numbers into 0..6. Day -1 gives index 6, weekday 3, so the
  // -1 of an invalid date must be caught before this call.
  return kWeekdays[static_cast<std::size_t>(((dayNumber % 7) + 7) % 7)];
}

int16_t DaysBetweenDates(int16_t day1, int16_t month1, int16_t year1, int16_t day2, int16_t month2, int16_t year2) {
  const int n1 = DayNumber(day1, month1, year1);
  const int n2 = DayNumber(day2, month2, year2);
  if (n1 < 0 || n2 < 0) return -1;
  return static_cast<int16_t>(std::abs(n1 - n2));
}

void StepDate(int16_t& day, int16_t& month, int16_t& year, int16_t lowDay, int16_t lowMonth, int16_t lowYear,
              int16_t highDay, int16_t highMonth, int16_t highYear, int16_t key) {
  if (key != '+' && key != '-') return;
  if (month < 1 || month > 12) return;
  int d = day, m = month, y = NormalizeYear(year);
  if (key == '+') {
    // Within the years 1981 to 2069 divisibility by 4 is the whole leap year rule. 31 December
    // 2026 steps to day 32, which carries into 1 January 2027.
    if (++d > monthLength(m, y % 4 == 0)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  } else if (--d < 1) {
    if (--m < 1) {
      m = 12;
      --y;
    }
    // The month has already been stepped back, so its own length gives the day: 1 March 2028 goes
    // to 29 February.
    d = monthLength(m, y % 4 == 0);
  }
  const int32_t key32 = sortKey(d, m, y);
  if (key32 < sortKey(lowDay, lowMonth, lowYear) || key32 > sortKey(highDay, highMonth, highYear)) return;
  day = static_cast<int16_t>(d);
  month = static_cast<int16_t>(m);
  year = static_cast<int16_t>(y);
}

}  // namespace dates
