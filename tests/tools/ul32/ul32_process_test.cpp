// The archive centre as real processes: started by the main program from its
// menu to archive and to restore the working month, kept out while another
// user works on it, and killed part-way through.
#include "main/virel32/menu_commands.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/process.h"
#include "shared/connections/choose_period.h"
#include "shared/connections/system_lock_file.h"
#include "shared/engine/check_database.h"
#include "shared/engine/period_header.h"
#include "shared/fixtures/build_database.h"
#include "shared/fixtures/sample_company.h"
#include "support/kit_script.h"
#include "support/other_user.h"
#include "support/scripted_programs.h"
#include "ul32_fixture.h"

namespace ul32_test {
namespace {

using testing_support::KitScript;

class ArchiveCentreProcess : public ArchiveCentreTest, protected testing_support::ScriptedPrograms {
 protected:
  ArchiveCentreProcess()
      : ScriptedPrograms(dir.path(), {{"virel32", VIREL32_PROGRAM}, {"ul32", UL32_PROGRAM}, {"lha", LHA_PROGRAM}}) {}
  void build(const fixtures::FixtureDatabase& fixture) {
    std::filesystem::remove(dir.file("vr4-05.26"));
    ASSERT_EQ(fixtures::BuildDatabase(dir.path(), fixture), 0);
    ASSERT_EQ(connections::WriteSystemLockFile(dir.file("vr4.tmp"), fixture.layout.databaseName), os::kIoOk);
  }
  // The records of the database, past the header and the blocks the
  // connections write.
  std::string records() { return readFile(dir.file("vr4-05.26")).substr(512 * 3); }

  // The archive centre's script from its file dialog on: `archive` chosen,
  // the operation done, the centre closed.
  static std::string chooseAndSucceed(const std::string& archive) {
    return "file \"" + archive + "\"\nexpect-field 1012 \" Процедурата е успешна !\"\nbutton 1002\n";
  }

  // The main program runs `steps` to its end, and nobody is told that the
  // system is being configured.
  void runTheMainProgram(const std::string& steps) {
    script(steps);
    ASSERT_EQ(runAndWait("virel32", {}), 0) << transcript();
    expectWholeScriptFollowed();
    EXPECT_EQ(transcript().find("НАСТРОЙВАНЕ"), std::string::npos) << transcript();
  }

  // The main program's restore command with the month of the database chosen:
  // May, then 2026.
  static KitScript restoreOfTheMonth() {
    return KitScript()
        .menu(virel32::kRestoreCommand)
        .select(connections::kPeriodList, 5)
        .button(1)
        .select(connections::kPeriodList, 13)
        .button(1);
  }

  // The main program archives the month through its menu into `archive`.
  void archiveThroughTheMenu(const std::string& archive) {
    const std::string steps = KitScript()
                                  .program("virel32")
                                  .key("Esc")
                                  .menu(virel32::kArchiveCommand)
                                  // The single-user mark of the command is ended on the re-open
                                  // without a message: it is the main program's own.
                                  .key("End")
                                  .program("ul32")
                                  .expectTitle("Zunta Archive Center")
                                  .expectField(1010, "vr4-05.26")
                                  .text() +
                              chooseAndSucceed(archive);
    ASSERT_NO_FATAL_FAILURE(runTheMainProgram(steps));
    ASSERT_TRUE(std::filesystem::exists(archive)) << transcript();
  }
};

TEST_F(ArchiveCentreProcess, TheMainProgramArchivesTheMonthAndRestoresItFromTheArchive) {
  build(fixtures::SampleCompany(5, 2026));
  const std::string archive = userFolder.file("w40526.lzh");
  archiveThroughTheMenu(archive);
  if (HasFatalFailure()) return;
  const std::string archived = records();

  // The month is lost to a firm of one person; the user restores it.
  fixtures::FixtureDatabase damaged = fixtures::SampleCompany(5, 2026);
  damaged.persons.resize(1);
  build(damaged);
  ASSERT_NE(records(), archived);
  std::filesystem::remove(dir.file("transcript.txt"));
  const std::string restore = KitScript()
                                  .program("virel32")
                                  .key("Esc")
                                  .then(restoreOfTheMonth())
                                  .key("End")
                                  .program("ul32")
                                  .expectField(1005, "Възстановяване на База Данни от Архив")
                                  .text() +
                              chooseAndSucceed(archive);
  ASSERT_NO_FATAL_FAILURE(runTheMainProgram(restore));
  EXPECT_EQ(records(), archived);
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-05.26"), {.closed = true}).empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("base.old")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("Tmp.lzh")));
}

// The state word of a database file's header.
std::string stateWord(const std::string& path) {
  const std::string bytes = readFile(path);
  if (bytes.size() < engine::kBlockSize) return "no header in " + path;
  return bytes.substr(engine::hdr::StateWord.offset, engine::hdr::StateWord.width);
}

// An archive made through the menu holds the month as the archive command
// had it, under the single-user mark the command set. Restored when nobody
// works on it - here by the archive centre started by hand, as for a month
// other than the one the main program has open - it comes back unmarked, and
// the next clerk who opens it is not told that somebody configures the
// system.
TEST_F(ArchiveCentreProcess, ARestoredMonthCarriesNoSingleUserMark) {
  build(fixtures::SampleCompany(5, 2026));
  const std::string archive = userFolder.file("w40526.lzh");
  archiveThroughTheMenu(archive);
  if (HasFatalFailure()) return;

  // The archive holds the file as the command had it: marked.
  {
    testing_support::TempDir look;
    ASSERT_EQ(os::runAndWait(LHA_PROGRAM, {"eiw=" + look.path(), archive, "vr4-05.26"}), 0);
    EXPECT_EQ(stateWord(look.file("vr4-05.26")), engine::kStateSingleUser);
  }

  std::filesystem::remove(dir.file("transcript.txt"));
  script("program ul32\n" + chooseAndSucceed(archive));
  ASSERT_EQ(runAndWait("ul32", {"/r", "vr4-05.26", "w40526.lzh"}), 0);
  expectWholeScriptFollowed();
  EXPECT_EQ(stateWord(dir.file("vr4-05.26")), engine::kStateOk);
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-05.26"), {.closed = true}).empty());

  std::filesystem::remove(dir.file("transcript.txt"));
  runTheMainProgram("program virel32\nkey Esc\nkey End\n");
}

TEST_F(ArchiveCentreProcess, WhileAnotherUserWorksOnTheMonthItIsNeitherArchivedNorRestored) {
  build(fixtures::SampleCompany(5, 2026));
  const std::string before = records();
  testing_support::OtherUser other(dir.path(), "vr4-05.26 ");
  ASSERT_TRUE(other.connected());
  script(KitScript()
             .program("virel32")
             .key("Esc")
             .menu(virel32::kArchiveCommand)
             .expectMessage("Тази дейност е достъпна, когато е включен само един потребител")
             .answer("ok")
             .then(restoreOfTheMonth())
             .expectMessage("Тази дейност е достъпна, когато е включен само един потребител")
             .answer("ok")
             .key("End"));
  EXPECT_EQ(runAndWait("virel32", {}), 0) << transcript();
  expectWholeScriptFollowed();
  EXPECT_EQ(transcript().find("ul32:"), std::string::npos) << transcript();

  // Started by hand meanwhile, the archive centre refuses as well.
  writeFile(userFolder.file("w40526.lzh"), "");
  script(
      "program ul32\n"
      "file \"" +
      userFolder.file("w40526.lzh") +
      "\"\n"
      "expect-field 1012 \" Грешка при Архивиране/Възстановяване\"\n"
      "button 1002\n");
  EXPECT_EQ(runAndWait("ul32", {"/r", "vr4-05.26", "w40526.lzh"}), 0);
  expectWholeScriptFollowed();
  EXPECT_EQ(other.leave(), 0);
  EXPECT_EQ(records(), before);
  EXPECT_FALSE(std::filesystem::exists(dir.file("base.old")));
}

// Whether a file or folder whose name starts as that of `path` is there.
bool present(const std::string& path) {
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    if (entry.path().filename().string().rfind(std::filesystem::path(path).filename().string(), 0) == 0) return true;
  return false;
}

TEST_F(ArchiveCentreProcess, KilledWhileTheArchiverWorksItLeavesDatabaseAndArchiveAsTheyWere) {
  const std::string original = databaseBytes(1);
  writeFile(dir.file("vr4-05.26"), original);
  writeFile(dir.file("w40526.lzh"), "an older archive");
  writeFile(userFolder.file("other.lzh"), "not an archive at all");
  script("program ul32\nfile \"" + userFolder.file("other.lzh") + "\"\nbutton 1002\n");

  for (const char* operation : {"/s", "/r"}) {
    SCOPED_TRACE(operation);
    const int pid = start("ul32", {operation, "vr4-05.26", "w40526.lzh"});
    ASSERT_GT(pid, 0);
    // The archiver's own folder appears when it is about to start.
    ASSERT_TRUE(killWhen(pid, [&] { return present(dir.file("ul32-")); })) << transcript();
    // The archiver the killed run had started goes on to its end, as this
    // process's child; how it ends is its own affair.
    testing_support::awaitChildren();
    EXPECT_EQ(readFile(dir.file("vr4-05.26")), original);
    EXPECT_EQ(readFile(dir.file("w40526.lzh")), "an older archive");
    // What the killed run left in its own folder goes, or the next run
    // would be taken for started.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().rfind("ul32-", 0) == 0) std::filesystem::remove_all(entry.path());
  }
}

}  // namespace
}  // namespace ul32_test
