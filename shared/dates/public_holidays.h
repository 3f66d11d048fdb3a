// The days off that the Labour Code and the government give on weekdays: the
// fixed public holidays, Orthodox Easter from Good Friday to Easter Monday,
// and the days decreed non-working for a year.
#pragma once

namespace dates {

struct MonthDay {
  int month = 0;
  int day = 0;
};

// Orthodox Easter Sunday of `year` (1900..2099) in the Gregorian calendar.
MonthDay OrthodoxEaster(int year);

enum class DayOff {
  None,
  Holiday,  // a fixed public holiday: on a Saturday or Sunday it frees the next working day
  Easter,   // Good Friday to Easter Monday: never frees another day
  Decreed,  // declared non-working for that year only
};

// What the date (a normalised year) is among the days off.
DayOff DayOffOn(int day, int month, int year);

}  // namespace dates
