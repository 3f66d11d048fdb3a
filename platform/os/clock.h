// Local date and time. Tests set a fixed moment; programs read it here only.
#pragma once

namespace os {

struct LocalTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  int weekday = 0;  // 1 Monday .. 7 Sunday
};

LocalTime now();

// Fixes the clock at a moment (tests). ZUNTA_CLOCK="YYYY-MM-DD HH:MM:SS" in the
// environment does the same for programs started as processes.
void setFixedTime(const LocalTime& t);
void clearFixedTime();

}  // namespace os
