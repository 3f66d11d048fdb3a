// The reports program as the user reaches it: the main program, a real
// process driven by a script file, starts the real wz32 from its program
// folder, which prints the payroll sheet of the whole firm into the report
// file of the main program's user slot and hands it to the viewer stand-in.
#include <filesystem>
#include <fstream>

#include "platform/os/io_status.h"
#include "platform/os/process.h"
#include "shared/connections/system_lock_file.h"
#include "shared/engine/check_database.h"
#include "wz32_fixture.h"

namespace wz32_test {
namespace {

class InFolder {
 public:
  explicit InFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path old_;
};

class Wz32Process : public Wz32Test {};

TEST_F(Wz32Process, TheMainProgramStartsWz32WhichPrintsThePayrollSheet) {
  testing_support::TempDir programDir;
  std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32"));
  std::filesystem::create_symlink(WZ32_PROGRAM, programDir.file("wz32"));
  std::filesystem::create_symlink(KWY_RECORDER, programDir.file("KWY.EXE"));
  ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), kDatabase), os::kIoOk);

  std::ofstream(dir.file("script.txt")) << "program virel32\n"
                                           "key Esc\n"
                                           "menu 53028\n"
                                           "key End\n"
                                           "program wz32\n"
                                           "expect-status 3 \"Демо Търговия ООД\"\n"
                                           "expect-status 4 \"Месец март      2026 г.\"\n"
                                           "button 53203\n"
                                           "expect-dialog 52300\n"
                                           "select 52301 1\n"
                                           "button 1\n"
                                           "expect-dialog 52300\n"
                                           "button 2\n"
                                           "key End\n";
  print_test::ScopedEnv programFolder("ZUNTA_PROGRAM_DIR", programDir.path());
  print_test::ScopedEnv record("KWY_RECORD", dir.file("starts.txt"));
  print_test::ScopedEnv script("ZUNTA_KIT_SCRIPT", dir.file("script.txt"));
  print_test::ScopedEnv transcript("ZUNTA_KIT_TRANSCRIPT", dir.file("transcript.txt"));
  int exitCode = -1;
  {
    InFolder here(dir.path());
    exitCode = os::runAndWait(programDir.file("virel32"), {});
  }
  const std::string log = print_test::readFile(dir.file("transcript.txt"));
  ASSERT_EQ(exitCode, 0) << log;
  EXPECT_NE(log.find("wz32: window"), std::string::npos) << log;
  EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("unused"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(dir.file("1.tmp")));
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());

  // The main program took slot 1, so the sheet is PRN01.kwy of the data
  // folder, shown once, whole.
  const std::string file = print_test::readFile(dir.file("PRN01.kwy"));
  EXPECT_EQ(sheetPersons(file), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  std::ifstream starts(dir.file("starts.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(starts, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "1|" + std::filesystem::canonical(dir.file("PRN01.kwy")).string() + "|" +
                          std::to_string(file.size()));

  // The scope option chosen travels with user 1's row of the user table.
  engine::RecordEngine reader;
  reader.setWorkFolder(dir.path());
  reader.session.databaseName = kDatabase;
  reader.session.userSlot = 1;
  ASSERT_EQ(reader.Defin(), 0);
  EXPECT_EQ(reader.session.userRow[14], 1);
  reader.EndP();
}

}  // namespace
}  // namespace wz32_test
