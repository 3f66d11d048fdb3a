// Expected counts are taken from the real calendars of those months: the
// weekdays Monday to Friday, less the fixed holidays and the Mondays they free.
#include "shared/dates/month_calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

using testing_support::TempDir;

struct Built {
  int32_t result;
  dates::MonthCalendar calendar;
};

Built build(int year, int month, const std::string& folder) {
  Built b{};
  b.result = dates::BuildMonthCalendar(static_cast<int16_t>(year), static_cast<int16_t>(month), folder, b.calendar);
  return b;
}

using testing_support::writeFile;

TEST(BuildMonthCalendar, WorkingDaysOfSeveralMonths) {
  TempDir noFile;
  const struct {
    int year, month, days, workingDays, firstWeekday;
  } cases[] = {
      {2026, 1, 31, 21, 4},                         // 22 weekdays, 1 January on a Thursday
      {2023, 2, 28, 20, 3},  {2024, 2, 29, 21, 4},  // leap year
      {2024, 3, 31, 20, 5},                         // 3 March on a Sunday frees Monday 4 March
      {24, 3, 31, 20, 5},    {2021, 5, 31, 18, 6},  // 1 May on a Saturday frees Monday 3 May; 6 and 24 May
      {2022, 5, 31, 19, 7},                         // 1 May on a Sunday frees Monday 2 May; 6 and 24 May
      {2024, 9, 30, 19, 7},                         // 6 September a Friday; 22 September a Sunday
      {2022, 12, 31, 21, 4}, {2026, 6, 30, 22, 1}, {1981, 1, 31, 21, 4}, {2060, 12, 31, 0, 3},
  };
  for (const auto& c : cases) {
    const Built b = build(c.year, c.month, noFile.path());
    const std::string label = std::to_string(c.month) + "/" + std::to_string(c.year);
    ASSERT_EQ(b.result, 0) << label;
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

TEST(BuildMonthCalendar, HolidaysOnAWeekendFreeTheMondayOnce) {
  TempDir noFile;
  const struct {
    int year, month;
    std::vector<int> daysOff, workDays;
  } cases[] = {
      {2021, 5, {1, 2, 3, 6, 24}, {4, 5, 7, 25, 31}},
      {2024, 3, {3, 4}, {1, 5}},
      // 24 December a Saturday, 25 a Sunday: only Monday 26 is freed
      {2022, 12, {24, 25, 26}, {23, 27, 28}},
      {2024, 9, {6, 22, 23}, {5, 9, 24}},
      {2026, 1, {1}, {2, 5}},
  };
  for (const auto& c : cases) {
    const Built b = build(c.year, c.month, noFile.path());
    for (int day : c.daysOff) EXPECT_EQ(b.calendar.dayKind[day - 1], 0) << day << "/" << c.month << "/" << c.year;
    for (int day : c.workDays) EXPECT_EQ(b.calendar.dayKind[day - 1], 1) << day << "/" << c.month << "/" << c.year;
  }
}

TEST(BuildMonthCalendar, OutOfRangeLeavesTheCalendar) {
  TempDir noFile;
  dates::MonthCalendar calendar;
  calendar.days = 99;
  calendar.workingDays = 77;
  calendar.weekday[0] = 5;
  const struct { int year, month; } cases[] = {{2061, 1}, {61, 1}, {2069, 12}, {1980, 12}, {2026, 0}, {2026, 13}};
  for (const auto& c : cases) {
    EXPECT_EQ(
        dates::BuildMonthCalendar(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month), noFile.path(), calendar),
        1)
        << c.month << "/" << c.year;
    EXPECT_EQ(calendar.days, 99);
    EXPECT_EQ(calendar.workingDays, 77);
    EXPECT_EQ(calendar.weekday[0], 5);
  }
}

// March 2024 computes 20 working days, December 2022 computes 21.
TEST(BuildMonthCalendar, WorkingDayFileSetsTheCount) {
  const struct {
    const char* name;
    const char* contents;
    int year, month, workingDays;
  } cases[] = {
      {"2024.msn", " 22 21 19 21 20 20 23 22 21 23 21 21\n", 2024, 3, 19},
      {"2024.msn", " 22 21 19 21 20 20 23 22 21 23 21 21\n", 24, 3, 19},
      {"2024.msn", " 22 21 31 21 20 20 23 22 21 23 21 21\n", 2024, 3, 31},
      {"2024.msn", "19 ", 2024, 1, 19},
      {"2024.msn", " 22 21 19", 2024, 3, 19},
      // values outside 1..days are ignored
      {"2024.msn", " 22 21  0 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {"2024.msn", " 22 21 32 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {"2024.msn", " 22 21 -5 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {"2024.msn", " 22 21   21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      // CR LF line ends
      {"2022.msn", " 22 20 22 21 21 22 21 23 22 21 22 20\r\n 1  1  1  1  1  1  1  1  1  1  1  1\r\n", 2022, 12, 20},
      {"2024.msn", " 22 21 19\r\n", 2024, 3, 19},
      // May's field is missing from the short line: May 2024 keeps its 20
      {"2024.msn", " 22 21 19\r\n", 2024, 5, 20},
      // a first line that does not read leaves the computed count
      {"2024.msn", " 22 21 1x 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {"2024.msn", "abc 21 19 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      {"2024.msn", " 22 21 1 9 21 20 20 23 22 21 23 21\n", 2024, 3, 20},
      {"2024.msn", "", 2024, 3, 20},
      {"2024.msn", "\n 22 21 19 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
      // another year's file is not this year's
      {"2023.msn", " 22 21 19 21 20 20 23 22 21 23 21 21\n", 2024, 3, 20},
  };
  for (const auto& c : cases) {
    TempDir folder;
    writeFile(folder.file(c.name), c.contents);
    const Built b = build(c.year, c.month, folder.path());
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(b.calendar.workingDays, c.workingDays) << c.name << " [" << c.contents << "] month " << c.month;
  }
}

TEST(BuildMonthCalendar, FileDoesNotChangeTheDays) {
  TempDir folder;
  writeFile(folder.file("2024.msn"), " 22 21 19 21 20 20 23 22 21 23 21 21\n");
  const Built withFile = build(2024, 3, folder.path());
  TempDir empty;
  const Built without = build(2024, 3, empty.path());
  EXPECT_EQ(withFile.calendar.workingDays, 19);
  EXPECT_EQ(withFile.calendar.dayKind, without.calendar.dayKind);
  EXPECT_EQ(withFile.calendar.weekday, without.calendar.weekday);
}

TEST(BuildMonthCalendar, FolderThatIsNotAFileLeavesTheCount) {
  TempDir folder;
  std::filesystem::create_directory(folder.file("2024.msn"));
  EXPECT_EQ(build(2024, 3, folder.path()).calendar.workingDays, 20);
}

TEST(BuildMonthCalendar, ReadsTheProgramFoldersFileByDefault) {
  TempDir folder;
  writeFile(folder.file("2024.msn"), " 22 21 19 21 20 20 23 22 21 23 21 21\r\n");
  dates::MonthCalendar calendar;
  int32_t result = -1;
  {
    testing_support::ScopedEnv programFolder("ZUNTA_PROGRAM_DIR", folder.path());
    result = dates::BuildMonthCalendar(2024, 3, calendar);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(calendar.workingDays, 19);
}

}  // namespace
