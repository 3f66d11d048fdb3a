// Expected counts are taken from the real calendars of those months: the
// weekdays Monday to Friday, less the public holidays, the working days that
// holidays on a weekend free, Easter and the decreed days. The working-day
// file is handed in as text; shared/dates_io reads it.
#include "shared/dates/month_calendar.h"
#include "shared/dates/public_holidays.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Built {
  dates::CalendarBuild result;
  dates::MonthCalendar calendar;
};

// The calendar of a month with what the year's working-day file holds; no
// file by default.
Built build(int year, int month, std::string_view workingDayFile = "") {
  Built b{};
  b.result =
      dates::BuildMonthCalendar(static_cast<int16_t>(year), static_cast<int16_t>(month), workingDayFile, b.calendar);
  return b;
}

TEST(BuildMonthCalendar, WorkingDaysOfSeveralMonths) {
  const struct {
    int year, month, days, workingDays, firstWeekday;
  } cases[] = {
      {2026, 1, 31, 20, 4},                         // 22 weekdays, 1 January a Thursday, 2 January decreed
      {2023, 2, 28, 20, 3},  {2024, 2, 29, 21, 4},  // leap year
      {2024, 3, 31, 20, 5},                         // 3 March on a Sunday frees Monday 4 March
      {24, 3, 31, 20, 5},    {2021, 5, 31, 17, 6},  // 1 May a Saturday, Easter Monday 3 May: Tuesday 4 May is freed
      {2022, 5, 31, 19, 7},                         // 1 May on a Sunday frees Monday 2 May; 6 and 24 May
      {2024, 9, 30, 19, 7},                         // 6 September a Friday; 22 September a Sunday
      {2022, 12, 31, 19, 4},                        // 24 and 25 December on the weekend free 27 and 28
      {2026, 6, 30, 22, 1},  {1981, 1, 31, 21, 4}, {2060, 12, 31, 0, 3},
  };
  for (const auto& c : cases) {
    const Built b = build(c.year, c.month);
    const std::string label = std::to_string(c.month) + "/" + std::to_string(c.year);
    ASSERT_EQ(b.result, dates::CalendarBuild::Built) << label;
    EXPECT_EQ(b.calendar.days, c.days) << label;
    if (c.workingDays != 0) {
      EXPECT_EQ(b.calendar.workingDays, c.workingDays) << label;
    }
    EXPECT_EQ(b.calendar.weekday[0], c.firstWeekday) << label;
    int sum = 0;
    for (int d = 0; d < 31; ++d) {
      if (d >= c.days) {
        EXPECT_EQ(b.calendar.weekday[d], 0) << label << " day " << d + 1;
        EXPECT_EQ(b.calendar.dayKind[d], 0) << label << " day " << d + 1;
        continue;
      }
      EXPECT_EQ(b.calendar.weekday[d], (c.firstWeekday - 1 + d) % 7 + 1) << label << " day " << d + 1;
      sum += b.calendar.dayKind[d];
    }
    EXPECT_EQ(sum, b.calendar.workingDays) << label;
  }
}

TEST(BuildMonthCalendar, HolidaysOnAWeekendFreeTheNextWorkingDays) {
  const struct {
    int year, month;
    std::vector<int> daysOff, workDays;
  } cases[] = {
      // 1 May a Saturday, 2 and 3 May Easter: the first working day after is Tuesday 4 May
      {2021, 5, {1, 2, 3, 4, 6, 24}, {5, 7, 25, 31}},
      {2024, 3, {3, 4}, {1, 5}},
      // 24 December a Saturday, 25 a Sunday, 26 the holiday: 27 and 28 are freed
      {2022, 12, {24, 25, 26, 27, 28}, {23, 29, 30}},
      {2024, 9, {6, 22, 23}, {5, 9, 24}},
      // 26 December a Saturday frees Monday 28
      {2026, 12, {24, 25, 26, 28}, {23, 29, 30, 31}},
      // 6 May 2024 is Easter Monday as well: one day off, nothing freed
      {2024, 5, {1, 3, 6, 24}, {2, 7, 27}},
  };
  for (const auto& c : cases) {
    const Built b = build(c.year, c.month);
    for (int day : c.daysOff) EXPECT_EQ(b.calendar.dayKind[day - 1], 0) << day << "/" << c.month << "/" << c.year;
    for (int day : c.workDays) EXPECT_EQ(b.calendar.dayKind[day - 1], 1) << day << "/" << c.month << "/" << c.year;
  }
}

TEST(BuildMonthCalendar, OrthodoxEasterFromGoodFridayToEasterMonday) {
  const struct {
    int year, month, day;
  } easters[] = {{2025, 4, 20}, {2026, 4, 12}, {2024, 5, 5}, {2023, 4, 16}, {2021, 5, 2}, {2027, 5, 2}, {2030, 4, 28}};
  for (const auto& e : easters) {
    const dates::MonthDay easter = dates::OrthodoxEaster(e.year);
    EXPECT_EQ(easter.month, e.month) << e.year;
    EXPECT_EQ(easter.day, e.day) << e.year;
  }
  const Built april2025 = build(2025, 4);
  for (int day : {18, 21}) EXPECT_EQ(april2025.calendar.dayKind[day - 1], 0) << day << " April 2025";
  for (int day : {17, 22}) EXPECT_EQ(april2025.calendar.dayKind[day - 1], 1) << day << " April 2025";
  const Built april2026 = build(2026, 4);
  for (int day : {10, 13}) EXPECT_EQ(april2026.calendar.dayKind[day - 1], 0) << day << " April 2026";
  EXPECT_EQ(april2026.calendar.dayKind[13], 1);
  // Good Friday on 30 April 2027, 1 May a Saturday and Holy Saturday, Easter
  // Monday 3 May: the holiday on the weekend frees 4 May, Easter nothing more.
  const Built may2027 = build(2027, 5);
  for (int day : {1, 2, 3, 4, 6, 24}) EXPECT_EQ(may2027.calendar.dayKind[day - 1], 0) << day << " May 2027";
  EXPECT_EQ(may2027.calendar.dayKind[4], 1);
  EXPECT_EQ(build(2027, 4).calendar.dayKind[29], 0);
}

// The official counts of 2025 and 2026 come out of the calendar alone.
TEST(BuildMonthCalendar, EveryMonthOf2025And2026GivesTheOfficialCount) {
  const struct {
    int year;
    std::array<int, 12> counts;
  } years[] = {{2025, {22, 20, 20, 20, 19, 21, 23, 21, 20, 23, 20, 19}},
               {2026, {20, 20, 21, 20, 18, 22, 23, 21, 20, 22, 21, 20}}};
  for (const auto& y : years)
    for (int month = 1; month <= 12; ++month)
      EXPECT_EQ(build(y.year, month).calendar.workingDays, y.counts[static_cast<std::size_t>(month - 1)])
          << month << "/" << y.year;
  // The decreed days are days off in the calendar as well.
  EXPECT_EQ(build(2025, 12).calendar.dayKind[30], 0);
  EXPECT_EQ(build(2026, 1).calendar.dayKind[1], 0);
}

TEST(BuildMonthCalendar, OutOfRangeLeavesTheCalendar) {
  dates::MonthCalendar calendar;
  calendar.days = 99;
  calendar.workingDays = 77;
  calendar.weekday[0] = 5;
  const struct { int year, month; } cases[] = {{2061, 1}, {61, 1}, {2069, 12}, {1980, 12}, {2026, 0}, {2026, 13}};
  for (const auto& c : cases) {
    EXPECT_EQ(dates::BuildMonthCalendar(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month),
                                        " 22 21 19 21 20 20 23 22 21 23 21 21", calendar),
              dates::CalendarBuild::OutOfRange)
        << c.month << "/" << c.year;
    EXPECT_EQ(calendar.days, 99);
    EXPECT_EQ(calendar.workingDays, 77);
    EXPECT_EQ(calendar.weekday[0], 5);
  }
}

// March 2024 computes 20 working days, December 2022 computes 21.
TEST(BuildMonthCalendar, WorkingDayFileSetsTheCount) {
  const struct {
    const char* file;
    int year, month, workingDays;
  } cases[] = {
      {" 22 21 19 21 20 20 23 22 21 23 21 21\n", 2024, 3, 19},
      {" 22 21 19 21 20 20 23 22 21 23 21 21\n", 24, 3, 19},
      {" 22 21 31 21 20 20 23 22 21 23 21 21\n", 2024, 3, 31},
      {" 22 21 19 21 20 20 23 22 21 23 21 21", 2024, 3, 19},  // no line end
      {"19 ", 2024, 1, 19},
      {" 22 21 19", 2024, 3, 19},
      // values outside 1..days are ignored
      {" 22 21  0 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {" 22 21 32 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {" 22 21 -5 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {" 22 21   21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      // CR LF line ends; only the first line counts
      {" 22 20 22 21 21 22 21 23 22 21 22 20\r\n 1  1  1  1  1  1  1  1  1  1  1  1\r\n", 2022, 12, 20},
      {" 22 21 19\r\n", 2024, 3, 19},
      {" 22 21 19\r", 2024, 3, 19},
      // May's field is missing from the short line: May 2024 keeps its 19
      {" 22 21 19\r\n", 2024, 5, 19},
      // a first line that does not read leaves the computed count
      {" 22 21 1x 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {"abc 21 19 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {" 22 21 1 9 21 20 20 23 22 21 23 21\n", 2024, 3, 20},
      {"", 2024, 3, 20},
      {"\n 22 21 19 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
  };
  for (const auto& c : cases) {
    const Built b = build(c.year, c.month, c.file);
    ASSERT_EQ(b.result, dates::CalendarBuild::Built);
    EXPECT_EQ(b.calendar.workingDays, c.workingDays) << "[" << c.file << "] month " << c.month;
  }
}

TEST(BuildMonthCalendar, FileDoesNotChangeTheDays) {
  const Built withFile = build(2024, 3, " 22 21 19 21 20 20 23 22 21 23 21 21\n");
  const Built without = build(2024, 3);
  EXPECT_EQ(withFile.calendar.workingDays, 19);
  EXPECT_EQ(withFile.calendar.dayKind, without.calendar.dayKind);
  EXPECT_EQ(withFile.calendar.weekday, without.calendar.weekday);
}

}  // namespace
