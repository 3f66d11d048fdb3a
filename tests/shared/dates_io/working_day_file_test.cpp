// The working-day file as it lies in a real folder: read, missing, short,
// with fields that do not read, behind a link, or unreadable. Without a file
// that counts, March 2024 has its computed 20 working days.
#include "shared/dates_io/working_day_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

// Fields of three characters, one a month. March, the third, says 19 where the calendar computes
// 20, so the resulting count tells which source was used.
constexpr const char* kMarch19 = " 22 21 19 21 20 20 23 22 21 23 21 21\r\n 1  1  1  1  1  1  1  1  1  1  1  1\r\n";

// Builds the month and hands back its count. A file that is missing or does not read must still
// give Built, so a caller sees the difference in the count alone. The EXPECT records a failure
// without stopping the calling test.
int workingDays(int year, int month, const std::string& folder) {
  dates::MonthCalendar calendar;
  EXPECT_EQ(dates_io::BuildMonthCalendar(static_cast<int16_t>(year), static_cast<int16_t>(month), folder, calendar),
            dates::CalendarBuild::Built);
  return calendar.workingDays;
}

// Each row lays out a folder and states both the raw line and the March count. The two can differ
// in fate: a line with "1x" for March is returned as it stands, yet the count falls back to 20.
// March needs the first nine characters, so " 22 21 19" is enough and " 22 21" is not.
TEST(WorkingDayFile, TheFileOfTheYearAsItLiesInTheFolder) {
  const struct {
    const char* what;
    std::function<void(const TempDir&)> lay;
    // Passed on as written: 24 must find the same 2024.msn as 2024 does.
    int year;
    // The line break is cut at the line feed, so the carriage return of a CRLF file stays at the
    // end.
    const char* firstLine;
    // 19 when the file counts, 20 when the computed value stands.
    int march;
  } cases[] = {
      {"read", [](const TempDir& d) { writeFile(d.file("2024.msn"), kMarch19); }, 2024,
       " 22 21 19 21 20 20 23 22 21 23 21 21\r", 19},
      {"a two-digit year", [](const TempDir& d) { writeFile(d.file("2024.msn"), kMarch19); }, 24,
       " 22 21 19 21 20 20 23 22 21 23 21 21\r", 19},
      {"missing", [](const TempDir&) {}, 2024, "", 20},
      {"another year's", [](const TempDir& d) { writeFile(d.file("2023.msn"), kMarch19); }, 2024, "", 20},
      {"empty", [](const TempDir& d) { writeFile(d.file("2024.msn"), ""); }, 2024, "", 20},
      {"short", [](const TempDir& d) { writeFile(d.file("2024.msn"), " 22 21 19"); }, 2024, " 22 21 19", 19},
      {"too short for March", [](const TempDir& d) { writeFile(d.file("2024.msn"), " 22 21"); }, 2024, " 22 21", 20},
      {"a field that does not read",
       [](const TempDir& d) { writeFile(d.file("2024.msn"), " 22 21 1x 21 20 20 23 22 21 23 21 21\n"); }, 2024,
       " 22 21 1x 21 20 20 23 22 21 23 21 21", 20},
      {"a link to the file",
       [](const TempDir& d) {
         // The target has an unrelated name, so the file can be found through the link alone.
         writeFile(d.file("elsewhere.txt"), kMarch19);
         std::filesystem::create_symlink(d.file("elsewhere.txt"), d.file("2024.msn"));
       },
       2024, " 22 21 19 21 20 20 23 22 21 23 21 21\r", 19},
      {"a link to nothing",
       [](const TempDir& d) { std::filesystem::create_symlink(d.file("gone.txt"), d.file("2024.msn")); }, 2024, "", 20},
      {"a folder", [](const TempDir& d) { std::filesystem::create_directory(d.file("2024.msn")); }, 2024, "", 20},
  };
  for (const auto& c : cases) {
    // A new folder for each row, so no row meets the files of the one before.
    TempDir folder;
    c.lay(folder);
    EXPECT_EQ(dates_io::ReadWorkingDayLine(folder.path(), static_cast<int16_t>(c.year)), c.firstLine) << c.what;
    EXPECT_EQ(workingDays(c.year, 3, folder.path()), c.march) << c.what;
  }
}

TEST(WorkingDayFile, AFileThatCannotBeReadLeavesTheComputedCount) {
  // Root reads every file whatever its mode.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file without read permission";
  TempDir folder;
  writeFile(folder.file("2024.msn"), kMarch19);
  // Permissions are taken away after the writing, which needs them itself.
  ASSERT_EQ(::chmod(folder.file("2024.msn").c_str(), 0), 0);
  // An unreadable file gives the same empty line as a missing one, with no separate error.
  EXPECT_EQ(dates_io::ReadWorkingDayLine(folder.path(), 2024), "");
  EXPECT_EQ(workingDays(2024, 3, folder.path()), 20);
}

TEST(WorkingDayFile, ThisProgramsFolderByDefault) {
  TempDir folder;
  writeFile(folder.file("2024.msn"), kMarch19);
  dates::MonthCalendar calendar;
  // Starts as something other than Built, so the check below passes only if the call set it.
  dates::CalendarBuild result = dates::CalendarBuild::OutOfRange;
  {
    // The overload without a folder takes it from this variable. The inner block ends the setting
    // right after the call, which is why the result and calendar are declared outside it.
    testing_support::ScopedEnv programFolder("ZUNTA_PROGRAM_DIR", folder.path());
    result = dates_io::BuildMonthCalendar(2024, 3, calendar);
  }
  EXPECT_EQ(result, dates::CalendarBuild::Built);
  EXPECT_EQ(calendar.workingDays, 19);
}

// The build puts the shipped files beside the programs; each month of their
// years keeps the count the calendar computes alone, the official one.
TEST(WorkingDayFile, TheShippedFilesLieBesideTheProgramsAndAgreeWithTheCalendar) {
  for (const char* name : {"2025.msn", "2026.msn"}) {
    const std::string shipped = std::string(ZUNTA_TEST_PROGRAM_DIR) + "/" + name;
    ASSERT_TRUE(std::filesystem::is_regular_file(shipped)) << shipped;
    // Compared byte for byte with the source copy, so a stale or converted file beside the
    // programs is noticed.
    EXPECT_EQ(testing_support::readFile(shipped),
              testing_support::readFile(std::string(ZUNTA_TEST_SOURCE_DIR) + "/resources/calendar/" + name));
  }
  // An empty folder forces the computed count, the other side of the comparison below.
  TempDir noFile;
  for (int year : {2025, 2026})
    for (int month = 1; month <= 12; ++month)
      EXPECT_EQ(workingDays(year, month, ZUNTA_TEST_PROGRAM_DIR), workingDays(year, month, noFile.path()))
          << month << "/" << year;
}

}  // namespace
