// Date arithmetic of the suite. Every date lies between 1 January 1981 and
// 31 December 2069, and a year may come with two digits: 81-99 mean
// 1981-1999, 0-80 mean 2000-2080 (so 70-80 are out of range).
#pragma once

#include <cstdint>

namespace dates {

// 1900 + year for 81-99, then 2000 + year for anything below 1000; other
// years as they are.
int16_t NormalizeYear(int16_t year);

// Whether a date is one of the calendar (Gregorian February) within the years
// that dates may have.
enum class [[nodiscard]] DateCheck{Valid, Invalid};
DateCheck ValidateDate(int16_t day, int16_t month, int16_t year);

// Days since 1 January 1981 (day 0; 31 December 2069 is 32506), -1 for an
// invalid date.
int16_t DayNumber(int16_t day, int16_t month, int16_t year);

// Weekday of a day number: 1 Monday .. 7 Sunday (day 0 was a Thursday).
int16_t WeekdayOfDayNumber(int16_t dayNumber);

// The number of days between two dates (never negative), -1 when either is
// invalid.
int16_t DaysBetweenDates(int16_t day1, int16_t month1, int16_t year1, int16_t day2, int16_t month2, int16_t year2);

// Moves the date one day on for key '+' (43) or one day back for '-' (45);
// any other key leaves it. A step that would leave the bounds (both allowed)
// leaves the date as it was passed in. A moved date carries its year in four
// digits. A month outside 1..12 is not stepped.
void StepDate(int16_t& day, int16_t& month, int16_t& year, int16_t lowDay, int16_t lowMonth, int16_t lowYear,
              int16_t highDay, int16_t highMonth, int16_t highYear, int16_t key);

}  // namespace dates
