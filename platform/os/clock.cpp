/*
 * Answers the local time from the first of three sources that has one: the moment in fixedTime,
 * the ZUNTA_CLOCK text, then the system clock. clockMutex guards fixedTime for setting, clearing
 * and reading alike. A text that parseClock refuses is passed over without a message, and the
 * system clock answers instead.
 */
#include "platform/os/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>

namespace os {
namespace {

std::mutex clockMutex;
std::optional<LocalTime> fixedTime;

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// 1 Monday .. 7 Sunday, proleptic Gregorian calendar.
int weekdayOf(int y, int m, int d) {
  // Days since 1970-01-01 (a Thursday), after H. Hinnant's days_from_civil.
  y -= m <= 2;
  // Years begin in March here, so a leap day is the last day of its year. 2024-03-01 gives era 5,
  // yoe 24, doy 0, doe 8766 and days 19783; fromMonday is then 4, and the result 5, a Friday.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = era * 146097 + doe - 719468;
  const long fromMonday = ((days + 3) % 7 + 7) % 7;  // 1970-01-01 is index 3
  return static_cast<int>(fromMonday) + 1;
}

// The month is tested before daysInMonth uses it as an index into kDays.
bool valid(const LocalTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 59;
}

// "YYYY-MM-DD HH:MM:SS", or nothing when the text is not exactly that.
std::optional<LocalTime> parseClock(const char* text) {
  LocalTime t;
  int consumed = 0;
  // Fields shorter than their width are refused by the length: "2024-3-05 10:00:00" fills all six
  // fields but consumes 18 characters, not 19.
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &consumed) != 6 ||
      text[consumed] != '\0' || consumed != 19 || !valid(t))
    return std::nullopt;
  t.weekday = weekdayOf(t.year, t.month, t.day);
  return t;
}

}  // namespace

LocalTime now() {
  {
    std::lock_guard<std::mutex> guard(clockMutex);
    if (fixedTime) return *fixedTime;
  }
  if (const char* text = std::getenv("ZUNTA_CLOCK"); text != nullptr)
    if (auto t = parseClock(text)) return *t;
  const std::time_t seconds = std::time(nullptr);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  LocalTime t;
  t.year = parts.tm_year + 1900;
  t.month = parts.tm_mon + 1;
  t.day = parts.tm_mday;
  t.hour = parts.tm_hour;
  t.minute = parts.tm_min;
  t.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;  // a leap second reads as :59
  t.weekday = parts.tm_wday == 0 ? 7 : parts.tm_wday;
  return t;
}

void setFixedTime(const LocalTime& t) {
  LocalTime fixed = t;
  // The weekday follows from the date, whatever the caller put there; with a month out of range
  // the caller's value stays.
  if (fixed.month >= 1 && fixed.month <= 12) fixed.weekday = weekdayOf(fixed.year, fixed.month, fixed.day);
  std::lock_guard<std::mutex> guard(clockMutex);
  fixedTime = fixed;
}

void clearFixedTime() {
  std::lock_guard<std::mutex> guard(clockMutex);
  fixedTime.reset();
}

}  // namespace os
