/*
 * Runs the sample-data tool as a separate process and judges it by its exit code, its error output
 * and the files it leaves. One test gives it no folder and then two, and expects a refusal that
 * creates nothing. The other lets it fill a new folder under a fixed clock, reads the result back
 * through the record engine, then runs it again to show that existing files stay as they are.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/os/process.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/record_io/person_io.h"
#include "shared/record_io/settings_io.h"
#include "support/message_hook.h"
#include "support/open_as_main_program.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

using testing_support::readFile;

// Runs the tool as a real process with the clock fixed at `moment`.
int runDemodata(const std::string& folder, const char* moment) {
  // The child process inherits this variable, so it has to stay set until runAndWait returns.
  testing_support::ScopedEnv clock("ZUNTA_CLOCK", moment);
  return os::runAndWait(DEMODATA_PROGRAM, {folder});
}

// Without a folder (or with more than one) it makes nothing, not even in the
// folder it runs in, which might be a firm's own; it says how it is used.
TEST(Demodata, WithoutAFolderItSaysHowToUseItAndMakesNothing) {
  testing_support::TempDir dir;
  const std::vector<std::vector<std::string>> calls = {{}, {dir.file("a"), dir.file("b")}};
  for (const auto& arguments : calls) {
    // Both folder names lie inside the scratch folder, so anything the tool made from them would
    // show in the emptiness check.
    const std::string errors = dir.file("errors");
    // Run in the scratch folder, its messages kept in a file there.
    std::vector<std::string> shell = {
        "-c",
        "cd \"$1\" && prog=\"$2\" && errors=\"$3\" && shift 3 && exec \"$prog\" \"$@\" 2>\"$errors\"",
        "sh",
        dir.path(),
        DEMODATA_PROGRAM,
        errors};
    // "sh" becomes $0 and the next three entries $1 to $3; after `shift 3` only these arguments
    // remain in "$@". Through exec the shell's exit code is the tool's own.
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    EXPECT_NE(os::runAndWait("/bin/sh", shell), 0) << arguments.size();
    EXPECT_NE(readFile(errors).find("demodata ПАПКА"), std::string::npos) << readFile(errors);
    // The error file lies in the folder under test and has to go before that folder can count as
    // empty.
    std::filesystem::remove(errors);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << arguments.size();
  }
}

TEST(Demodata, MakesAFolderWithTheCurrentMonthsSampleCompany) {
  testing_support::TempDir dir;
  const std::string folder = dir.file("demo");
  ASSERT_EQ(runDemodata(folder, "2026-03-15 10:00:00"), 0);
  // The name carries month and year of the fixed clock: 2026-03-15 gives 03.26.
  EXPECT_EQ(readFile(folder + "/vr4.tmp"), "vr4-03.26 \r\n");
  const std::string database = folder + "/vr4-03.26";
  EXPECT_EQ(engine::checkDatabase(database, {.closed = true}), std::vector<std::string>{});

  testing_support::hookMessageBoxes(
      [](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) { return kit::Answer::Ok; });
  engine::RecordEngine db;
  ASSERT_TRUE(testing_support::OpenAsMainProgram(db, folder, "vr4-03.26 ").ok());
  records::SettingsImages settings{};
  ASSERT_TRUE(record_io::LoadSettingsRecords(db, settings).ok());
  const records::SettingsRecords v(settings);
  EXPECT_EQ(v.parameters.periodMonth(), 3);
  // The year is kept as an index: 2026 reads as 13.
  EXPECT_EQ(v.parameters.periodYearIndex(), 13);
  EXPECT_NE(v.companyData.text(records::company_field::firmName).substr(0, 4), "    ");
  EXPECT_EQ(v.taxTable.bracketRate(2), 10.0);

  int persons = 0, departed = 0, foreigners = 0;
  for (int linom = 1; linom <= 12; ++linom) {
    ASSERT_TRUE(record_io::ReadPerson(db, v.parameters, linom).ok()) << linom;
    ++persons;
    // Both areas take only the engine, so they show the person read last; the flags are summed
    // before the next read.
    departed += record_io::PersonArea(db).leftFlag();
    foreigners += record_io::PersonMonthArea(db).foreignerFlag();
  }
  EXPECT_EQ(persons, 12);
  EXPECT_EQ(departed, 1);
  EXPECT_EQ(foreigners, 1);
  db.EndP().ignore();
  testing_support::hookMessageBoxes({});

  // A second run leaves what is there.
  const auto written = std::filesystem::last_write_time(database);
  // Naming February makes a rewrite visible: a second run in March that wrote this file would put
  // 03.26 back.
  std::ofstream(folder + "/vr4.tmp", std::ios::binary) << "vr4-02.26 \r\n";
  ASSERT_EQ(runDemodata(folder, "2026-03-20 10:00:00"), 0);
  EXPECT_EQ(std::filesystem::last_write_time(database), written);
  EXPECT_EQ(readFile(folder + "/vr4.tmp"), "vr4-02.26 \r\n");
}

}  // namespace
