// Day numbers are counted by hand: 365 days a year from 1981, one more for
// each leap year 1984, 1988, ... already passed.
#include "shared/dates/date.h"

#include <gtest/gtest.h>

namespace {

using enum dates::DateCheck;

// Years 81 to 99 get 1900 added, while 0 to 80 and 100 to 999 get 2000, so 80 is 2080 and 999 is
// 2999. From 1000 on a year stands as it is. The cases sit on both sides of each switch.
TEST(NormalizeYear, TwoDigitYears) {
  const struct {
    int given, normalised;
  } cases[] = {{81, 1981},  {99, 1999},  {0, 2000},    {26, 2026},   {69, 2069},  {80, 2080},
               {100, 2100}, {999, 2999}, {1000, 1000}, {1981, 1981}, {2069, 2069}};
  for (const auto& c : cases) EXPECT_EQ(dates::NormalizeYear(static_cast<int16_t>(c.given)), c.normalised) << c.given;
}

// The range runs from 1.1.1981 to 31.12.2069 and is judged on the full year: 69 passes as 2069,
// but 70 and 80 mean 2070 and 2080 and fall past the end. 29.2.2100 is outside the range whatever
// the leap rule says.
TEST(ValidateDate, RangeMonthsAndLeapYears) {
  const struct {
    int day, month, year;
    dates::DateCheck result;
  } cases[] = {
      {1, 1, 1981, Valid},    {31, 12, 2069, Valid},  {31, 12, 1980, Invalid}, {1, 1, 2070, Invalid},
      {1, 1, 81, Valid},      {31, 12, 69, Valid},    {1, 1, 70, Invalid},     {1, 1, 80, Invalid},
      {29, 2, 2000, Valid},   {29, 2, 0, Valid},      {29, 2, 1984, Valid},    {29, 2, 2024, Valid},
      {29, 2, 1985, Invalid}, {29, 2, 2023, Invalid}, {29, 2, 2100, Invalid},  {28, 2, 2023, Valid},
      {30, 4, 2026, Valid},   {31, 4, 2026, Invalid}, {31, 5, 2026, Valid},    {0, 1, 2026, Invalid},
      {1, 0, 2026, Invalid},  {1, 13, 2026, Invalid}, {-1, 1, 2026, Invalid},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dates::ValidateDate(c.day, c.month, c.year), c.result) << c.day << "." << c.month << "." << c.year;
}

// Day 0 is a real date, so an invalid one is told apart by -1. The last valid day, 32506, still
// lies below the int16_t limit of 32767.
TEST(DayNumber, CountsFromTheFirstOfJanuary1981) {
  const struct {
    int day, month, year, number;
  } cases[] = {
      {1, 1, 1981, 0},    {31, 12, 1981, 364}, {1, 1, 1982, 365},     {29, 2, 1984, 1154},  // 3 * 365 + 31 + 28
      {1, 3, 1984, 1155},                                              // ... + 59 + the leap day of 1984
      {1, 1, 2000, 6939},                                              // 19 * 365 + 4 leap days
      {1, 1, 0, 6939},    {1, 3, 2000, 6999},  {31, 12, 2069, 32506},  // 88 * 365 + 22 + 334 + 30
      {31, 4, 2026, -1},  {1, 1, 1980, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dates::DayNumber(c.day, c.month, c.year), c.number) << c.day << "." << c.month << "." << c.year;
}

// Weekdays run from 1 for Monday to 7 for Sunday. Day 0 is a Thursday, so day 3 is the first
// Sunday and day 4 wraps to 1, not to 0 or 8.
TEST(DayNumber, WeekdaysFollowFromThursdayTheFirst) {
  EXPECT_EQ(dates::WeekdayOfDayNumber(0), 4);
  EXPECT_EQ(dates::WeekdayOfDayNumber(3), 7);
  EXPECT_EQ(dates::WeekdayOfDayNumber(4), 1);
  EXPECT_EQ(dates::WeekdayOfDayNumber(dates::DayNumber(1, 5, 2021)), 6);    // a Saturday
  EXPECT_EQ(dates::WeekdayOfDayNumber(dates::DayNumber(3, 3, 2024)), 7);    // a Sunday
  EXPECT_EQ(dates::WeekdayOfDayNumber(dates::DayNumber(16, 12, 2026)), 3);  // a Wednesday
}

// The order of the two dates does not matter, and -1 means that either one is invalid, since a
// real distance is at least 0. Year 0 counts as 2000: 6999 - 6939 = 60.
TEST(DaysBetweenDates, SymmetricAndInvalidAware) {
  EXPECT_EQ(dates::DaysBetweenDates(1, 1, 1981, 1, 3, 1984), 1155);
  EXPECT_EQ(dates::DaysBetweenDates(1, 3, 1984, 1, 1, 1981), 1155);
  EXPECT_EQ(dates::DaysBetweenDates(1, 3, 2000, 1, 1, 0), 60);
  EXPECT_EQ(dates::DaysBetweenDates(5, 5, 2026, 5, 5, 26), 0);
  EXPECT_EQ(dates::DaysBetweenDates(31, 4, 2026, 1, 1, 2026), -1);
  EXPECT_EQ(dates::DaysBetweenDates(1, 1, 2026, 1, 1, 2070), -1);
}

// The bounds are held as day, month, year, the order in which StepDate takes them.
struct Step {
  int day, month, year;
  char key;
  int low[3], high[3];
  int newDay, newMonth, newYear;
};

// A step that would pass a bound leaves the date alone. The year is rewritten in full only when
// the date moves: 15.6.26 becomes 16.6.2026, but stopped at the bound 15.6.2026 it keeps 26. In
// 31.12.99 the raw 99 would exceed the upper bound's 69, so both must be widened before comparing.
TEST(StepDate, MovesOneDayInsideTheBounds) {
  const Step steps[] = {
      {31, 12, 2025, '+', {1, 1, 1981}, {31, 12, 2069}, 1, 1, 2026},
      {31, 12, 2025, '+', {1, 1, 1981}, {31, 12, 2025}, 31, 12, 2025},
      {1, 1, 2026, '-', {1, 1, 1981}, {31, 12, 2069}, 31, 12, 2025},
      {1, 3, 2024, '-', {1, 1, 1981}, {31, 12, 2069}, 29, 2, 2024},
      {1, 3, 2023, '-', {1, 1, 1981}, {31, 12, 2069}, 28, 2, 2023},
      {28, 2, 2024, '+', {1, 1, 1981}, {31, 12, 2069}, 29, 2, 2024},
      {29, 2, 2024, '+', {1, 1, 1981}, {31, 12, 2069}, 1, 3, 2024},
      {30, 4, 2026, '+', {1, 1, 1981}, {31, 12, 2069}, 1, 5, 2026},
      // the bounds themselves are allowed
      {2, 1, 2026, '-', {1, 1, 2026}, {31, 1, 2026}, 1, 1, 2026},
      {1, 1, 2026, '-', {1, 1, 2026}, {31, 1, 2026}, 1, 1, 2026},
      {30, 1, 2026, '+', {1, 1, 2026}, {31, 1, 2026}, 31, 1, 2026},
      {31, 1, 2026, '+', {1, 1, 2026}, {31, 1, 2026}, 31, 1, 2026},
      // two-digit years compare as their full years
      {31, 12, 99, '+', {1, 1, 81}, {31, 12, 69}, 1, 1, 2000},
      {15, 6, 26, '+', {1, 1, 26}, {31, 12, 26}, 16, 6, 2026},
      {15, 6, 26, '+', {1, 1, 2026}, {15, 6, 2026}, 15, 6, 26},
      // any other key does nothing
      {15, 6, 2026, 'x', {1, 1, 1981}, {31, 12, 2069}, 15, 6, 2026},
      {15, 6, 2026, ' ', {1, 1, 1981}, {31, 12, 2069}, 15, 6, 2026},
  };
  for (const Step& s : steps) {
    // StepDate changes these in place, so each case works on copies and the labels below can still
    // show the starting date.
    int16_t day = static_cast<int16_t>(s.day), month = static_cast<int16_t>(s.month),
            year = static_cast<int16_t>(s.year);
    dates::StepDate(day, month, year, s.low[0], s.low[1], s.low[2], s.high[0], s.high[1], s.high[2], s.key);
    EXPECT_EQ(day, s.newDay) << s.day << "." << s.month << "." << s.year << " " << s.key;
    EXPECT_EQ(month, s.newMonth) << s.day << "." << s.month << "." << s.year << " " << s.key;
    EXPECT_EQ(year, s.newYear) << s.day << "." << s.month << "." << s.year << " " << s.key;
  }
}

// Both dates lie within the bounds by year, so the month itself must stop the step. Going back
// from 1.13 would otherwise need the length of month 12 and could turn a bad date into a good one.
TEST(StepDate, MonthOutsideTheYearIsNotStepped) {
  int16_t day = 1, month = 13, year = 2026;
  dates::StepDate(day, month, year, 1, 1, 1981, 31, 12, 2069, '-');
  EXPECT_EQ(day, 1);
  EXPECT_EQ(month, 13);
  month = 0;
  dates::StepDate(day, month, year, 1, 1, 1981, 31, 12, 2069, '+');
  EXPECT_EQ(month, 0);
}

}  // namespace
