// The administrator's start of a firm: `newfirm FOLDER MM.YYYY FIRM` makes the
// firm's first database for that month and "vr4.tmp" naming it, and makes
// nothing where a database or a firm is already there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/os/cp1251.h"
#include "platform/os/process.h"
#include "shared/dates/month_calendar.h"
#include "shared/dates_io/working_day_file.h"
#include "shared/engine/check_database.h"
#include "shared/engine/message_block.h"
#include "shared/engine/period_header.h"
#include "shared/fixtures/new_firm.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/code_page.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "tools/newfirm/first_database.h"

namespace {

using testing_support::readFile;

// Gives the program's exit status: 0 when the firm was made, 1 when it was refused, 2 when the
// arguments are wrong.
int runNewfirm(const std::vector<std::string>& arguments) { return os::runAndWait(NEWFIRM_PROGRAM, arguments); }

// Records are counted from 1, so record 1 starts at byte 0. The block starts as zeros: a missing
// or short file leaves zeros behind, and the comparisons that follow fail on them instead of on
// random bytes.
engine::Block readBlock(const std::string& path, int record) {
  engine::Block block{};
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(record - 1) * engine::kBlockSize);
  in.read(reinterpret_cast<char*>(block.data()), block.size());
  return block;
}

// The order of a directory walk is not specified; sorting lets two listings of one folder be
// compared. Only names are listed, so changed contents need a check of their own.
std::vector<std::string> folderContents(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The accepted years run from 2000 to 2060, tried at both ends and one step beyond each. The text
// must match in full: a missing leading zero or a trailing blank is enough to refuse it.
TEST(Newfirm, TheMonthIsTwoDigitsAPointAndTheFourDigitYear) {
  const struct {
    const char* text;
    int month, year;  // 0: refused
  } cases[] = {
      {"04.2026", 4, 2026}, {"12.2025", 12, 2025}, {"01.2000", 1, 2000}, {"12.2060", 12, 2060}, {"13.2026", 0, 0},
      {"00.2026", 0, 0},    {"4.2026", 0, 0},      {"04.26", 0, 0},      {"04/2026", 0, 0},     {"04.1999", 0, 0},
      {"04.2061", 0, 0},    {"04.2026 ", 0, 0},    {"", 0, 0},           {"ab.cdef", 0, 0},
  };
  for (const auto& c : cases) {
    const auto period = newfirm::ParseMonth(c.text);
    EXPECT_EQ(period.has_value(), c.month != 0) << c.text;
    if (period) {
      EXPECT_EQ(std::pair(period->month(), period->year()), std::pair(c.month, c.year)) << c.text;
    }
  }
}

TEST(Newfirm, MakesAnEmptyFirstDatabaseAndTheSystemLockFile) {
  testing_support::TempDir dir;
  const std::string folder = dir.file("firm");
  ASSERT_EQ(::mkdir(folder.c_str(), 02770), 0);
  // mkdir cuts its mode by the umask and may ignore the set-group-ID bit, so chmod sets the exact
  // mode.
  ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
  // The program inherits this umask, which would turn a plain 0660 into 0600. The old value is put
  // back before the result is asserted, because a failed ASSERT leaves the test at once and later
  // tests would run with 077.
  const mode_t before = ::umask(077);
  const int made = runNewfirm({folder, "04.2026", "\"Нова фирма\" ООД"});
  ::umask(before);
  ASSERT_EQ(made, 0);

  // The name fills ten characters, so the nine of "vr4-04.26" are followed by a blank before the
  // line end. Defin is given the same padded form below.
  EXPECT_EQ(readFile(folder + "/vr4.tmp"), "vr4-04.26 \r\n");
  const std::string database = folder + "/vr4-04.26";
  EXPECT_EQ(engine::checkDatabase(database, {.closed = true}), std::vector<std::string>{});
  // Whatever the umask, the office's group may read and write it.
  for (const char* name : {"vr4-04.26", "vr4.tmp"}) {
    struct stat info {};
    ASSERT_EQ(::stat((folder + "/" + name).c_str(), &info), 0);
    // The mask 07777 also takes in the set-ID and sticky bits, so none of them may be set on the
    // files.
    EXPECT_EQ(info.st_mode & 07777, 0660u) << name;
  }

  engine::PeriodHeader h;
  h.bytes = readBlock(database, 1);
  // The name is stored masked and in the DOS code page, so it is unmasked first, then turned into
  // cp1251, then into UTF-8 for the comparison. The field is 20 characters: 16 of the name and 4
  // blanks.
  std::string firm = text::UnmaskFirmName(h.get(engine::hdr::firmName));
  text::DosToWinCyrillic(firm);
  EXPECT_EQ(cp1251::toUtf8(firm), "\"Нова фирма\" ООД    ");
  EXPECT_EQ(h.get(engine::hdr::Project), 1026);  // a month of 2026 is in euro
  EXPECT_EQ(h.get(engine::hdr::Records), 0);
  EXPECT_EQ(h.get(engine::hdr::monthDays), 30);
  dates::MonthCalendar april;
  // The expected number of working days is worked out from the program's own folder instead of
  // being written here; workDays is compared only if that calendar could be built.
  ASSERT_EQ(dates_io::BuildMonthCalendar(2026, 4, std::filesystem::path(NEWFIRM_PROGRAM).parent_path(), april),
            dates::CalendarBuild::Built);
  EXPECT_EQ(h.get(engine::hdr::workDays), april.workingDays);
  // The texts of the engine codes that have none built in.
  std::vector<int> codes;
  // lastMessageBlock is an index from 0, hence the <=: two codes mean it holds 1, and the blocks
  // lie in records messageBase and messageBase + 1.
  for (int i = 0; i <= h.get(engine::hdr::lastMessageBlock); ++i)
    codes.push_back(
        codec::getInt16(readBlock(database, h.get(engine::hdr::messageBase) + i), engine::kMessageCodeOffset));
  EXPECT_EQ(codes, (std::vector<int>{81, 85}));

  // From here the database is opened through the engine, as a program would, and not read as raw
  // blocks. The settings are loaded before EndP ends the work with it; the checks below use the
  // loaded images.
  engine::RecordEngine db;
  db.setWorkFolder(folder);
  ASSERT_TRUE(db.Defin({.databaseName = "vr4-04.26 ", .userSlot = 1, .programId = "Vr32  "}).ok());
  records::SettingsImages settings{};
  ASSERT_TRUE(record_io::LoadSettingsRecords(db, settings).ok());
  db.EndP().ignore();
  const records::SettingsRecords v(settings);
  EXPECT_EQ(v.parameters.personNumberStart(), 1);
  EXPECT_EQ(v.parameters.personNumberEnd(), 9999);
  // Numbers 1 to 9999 moved up by 10000 give 10001 to 19999, so the two ranges do not meet.
  EXPECT_EQ(v.parameters.monthRecordOffset(), 10000);
  EXPECT_EQ(records::CheckRecordNumberRanges(v.parameters, 1, 30000), records::RecordRangeCheck::Ok);
  EXPECT_EQ(v.parameters.periodMonth(), 4);
  // This is an index into the table of year texts and not a year: entry 13 holds "2026", padded to
  // six characters.
  EXPECT_EQ(v.parameters.periodYearIndex(), 13);
  EXPECT_EQ(cp1251::toUtf8(v.parameters.monthName(4)), "април     ");
  EXPECT_EQ(v.parameters.yearText(13), "2026  ");
  // The firm's name is in the company data, where its editor and the
  // declaration files read it, so nobody has to type it again.
  EXPECT_EQ(cp1251::toUtf8(v.companyData.text(records::company_field::firmName)),
            "\"Нова фирма\" ООД" + std::string(24, ' '));
  // Unset texts are blanks over the full width of the field, not NULs; unset numbers are zero.
  EXPECT_EQ(v.companyData.text(records::company_field::bulstat), std::string(20, ' '));
  // Nothing of the firm's own set-up yet: blank names, no method, no tax.
  EXPECT_EQ(v.payItemTables.name(records::PayItemList::Accruals, 1), std::string(15, ' '));
  EXPECT_EQ(v.payItemTables.calcMethod(29), 0);
  EXPECT_EQ(v.bankTable.bankName(1), std::string(24, ' '));
  EXPECT_EQ(v.taxTable.bracketRate(2), 0.0);
  EXPECT_EQ(v.parameters.employerSickPercent(), 0.0);
}

// December 2025 is the last month before the change, so it tests the border itself. Any version
// below kEuroDataVersion passes.
TEST(Newfirm, AMonthBefore2026IsInLeva) {
  testing_support::TempDir dir;
  ASSERT_EQ(runNewfirm({dir.path(), "12.2025", "Фирма"}), 0);
  engine::PeriodHeader h;
  h.bytes = readBlock(dir.file("vr4-12.25"), 1);
  EXPECT_LT(h.get(engine::hdr::Project), dates::kEuroDataVersion);
}

// Status 1 means that the arguments could be read but the firm was refused, 2 that they could not
// be used at all. In the second row the month's own database is absent: a "vr4.tmp" naming a file
// that exists is enough to refuse. The long name has 23 characters, and the header field holds 20.
TEST(Newfirm, MakesNothingWhereAFirmOrItsDatabaseIsThere) {
  const struct {
    const char* why;
    const char* lockFile;                // "vr4.tmp" before the run; nullptr: none
    const char* database;                // a database there before the run; nullptr: none
    std::vector<std::string> arguments;  // after the folder
    int result;
  } cases[] = {
      {"the month's database is there", nullptr, "vr4-04.26", {"04.2026", "Фирма"}, 1},
      {"vr4.tmp names a database of the folder", "vr4-03.26 \r\n", "vr4-03.26", {"04.2026", "Фирма"}, 1},
      {"the firm name is too long", nullptr, nullptr, {"04.2026", "Фирма с много дълго име"}, 1},
      {"the firm name is blank", nullptr, nullptr, {"04.2026", "   "}, 1},
      {"a sign the header cannot hold", nullptr, nullptr, {"04.2026", "Фирма №1"}, 1},
      {"no month", nullptr, nullptr, {"4.2026", "Фирма"}, 2},
      {"no firm name", nullptr, nullptr, {"04.2026"}, 2},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    if (c.lockFile) std::ofstream(dir.file("vr4.tmp"), std::ios::binary) << c.lockFile;
    if (c.database) std::ofstream(dir.file(c.database), std::ios::binary) << "old";
    // Taken after the row's files are laid down and before the run, so an equal listing afterwards
    // shows that nothing was added, left half made or removed.
    const std::vector<std::string> before = folderContents(dir.path());
    std::vector<std::string> arguments = {dir.path()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(runNewfirm(arguments), c.result) << c.why;
    EXPECT_EQ(folderContents(dir.path()), before) << c.why;
    if (c.lockFile) {
      EXPECT_EQ(readFile(dir.file("vr4.tmp")), c.lockFile) << c.why;
    }
    if (c.database) {
      // The three bytes must survive: the listing alone would not notice a database written over
      // under the same name.
      EXPECT_EQ(readFile(dir.file(c.database)), "old") << c.why;
    }
  }
  testing_support::TempDir dir;
  // A missing folder is refused and not created.
  EXPECT_EQ(runNewfirm({dir.file("no such folder"), "04.2026", "Фирма"}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("no such folder")));
}

// "vr4.tmp" left by a main program started in the empty folder (it asked for
// a month, found no database and ended) names no database: the firm starts.
TEST(Newfirm, AVr4TmpThatNamesNoDatabaseGivesWay) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("vr4.tmp"), std::ios::binary) << "vr4-01.26 \r\n";
  ASSERT_EQ(runNewfirm({dir.path(), "04.2026", "Фирма"}), 0);
  // The exact text shows that the old line was replaced and not added to.
  EXPECT_EQ(readFile(dir.file("vr4.tmp")), "vr4-04.26 \r\n");
  EXPECT_TRUE(std::filesystem::exists(dir.file("vr4-04.26")));
}

}  // namespace
