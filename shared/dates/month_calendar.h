// The calendar of one month: weekday and kind of each day, and the number of
// working days, as the next month's database stores it.
//
// Days off on weekdays: the public holidays (1 January; 3 March; 1, 6 and 24
// May; 6 and 22 September; 24, 25 and 26 December), each freeing the first
// working day after it when it falls on a Saturday or a Sunday; Orthodox
// Easter from Good Friday to Easter Monday; the days decreed non-working for
// their year (public_holidays.h). The working-day file "YYYY.msn" in the
// program folder can set the count of each month: its first line holds 12
// fields of 3 characters, January to December, each an integer right-aligned
// (blank counts as 0); a value from 1 to the month's length replaces the
// computed count, other values are ignored. A missing file or a first line
// that does not read leaves the computed counts. The rules here are handed
// the file's text; shared/dates_io reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace dates {

struct MonthCalendar {
  std::array<int16_t, 31> weekday{};  // 1 Monday .. 7 Sunday; 0 past the last day
  std::array<int16_t, 31> dayKind{};  // 1 working day, 0 day off (and past the last day)
  int16_t days = 0;
  int16_t workingDays = 0;
};

// Built, or OutOfRange when the month is outside 1..12 or the year
// (normalised) outside 1981..2060, leaving `calendar` as it was.
// `workingDayFile` is what the year's working-day file holds (its first line
// is enough, a CR of its CR LF may end it); empty when there is none.
enum class [[nodiscard]] CalendarBuild{Built, OutOfRange};
CalendarBuild BuildMonthCalendar(int16_t year, int16_t month, std::string_view workingDayFile, MonthCalendar& calendar);

}  // namespace dates
