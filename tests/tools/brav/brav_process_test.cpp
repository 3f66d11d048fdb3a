// The builder as real processes: started by the main program from its menu,
// refused while another user works, and killed part-way through a build.
#include <filesystem>

#include "brav_fixture.h"
#include "main/virel32/menu_commands.h"
#include "support/kit_script.h"
#include "support/other_user.h"
#include "support/scripted_programs.h"
#include "tools/brav/next_month.h"

namespace brav_test {
namespace {

using testing_support::KitScript;

// Runs the real virel32 and brav programs in the fixture's temporary folder. A test builds a month
// there and hands over one script, which both programs take their input from. It starts a program
// and then judges the run by the files it left and by the transcript.
class BravProcess : public BravTest, protected testing_support::ScriptedPrograms {
 protected:
  // BravTest must stay the first base: bases are built in the order listed, and dir, which comes
  // through it, has to exist before its path is passed to ScriptedPrograms.
  BravProcess() : ScriptedPrograms(dir.path(), {{"virel32", VIREL32_PROGRAM}, {"brav", BRAV_PROGRAM}}) {}
};

TEST_F(BravProcess, TheMainProgramStartsBravWhichBuildsTheNextMonthAndNamesIt) {
  Build(fixtures::SampleCompany(3, 2026));
  script(KitScript()
             .program("virel32")
             .key("Esc")
             .menu(virel32::kNextPeriodCommand)
             .key("End")
             .program("brav")
             .expectTitle("Zunta - Create New  Virel32  DataBase")
             .expectState(1002, 0)
             .answer("yes")
             .expectField(1005, "\\rИзграждането е успешно.")
             .expectFocus(1002)
             .button(1001)
             .button(1)
             .button(1002));

  ASSERT_NO_FATAL_FAILURE(runMainProgramThrough("brav", "vr4-04.26"));

  // The file name has nine characters and systemLockName() cuts ten, so the padding blank belongs
  // to the expected value.
  EXPECT_EQ(systemLockName(), "vr4-04.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
  EXPECT_EQ(ReadContents(dir.path(), "vr4-04.26").persons.size(), 12u);
}

TEST_F(BravProcess, WhileAnotherUserWorksTheMainProgramDoesNotStartBrav) {
  Build(fixtures::SampleCompany(3, 2026));
  testing_support::OtherUser other(dir.path(), "vr4-03.26 ");
  ASSERT_TRUE(other.connected());

  // The script has a brav part although brav must not start: were it started, it would find its
  // answers and build April, which the transcript and file checks below would show.
  script(KitScript()
             .program("virel32")
             .key("Esc")
             .menu(virel32::kNextPeriodCommand)
             .expectMessage("Тази дейност е достъпна, когато е включен само един потребител")
             .answer("ok")
             .key("End")
             .program("brav")
             .answer("yes")
             .button(1002));
  const int exitCode = runAndWait("virel32", {});

  // The other user leaves before the database is checked as closed, since an open session would
  // still count in it.
  EXPECT_EQ(other.leave(), 0);

  const std::string log = transcript();
  EXPECT_EQ(exitCode, 0) << log;
  EXPECT_EQ(log.find("brav:"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-04.26")));
  EXPECT_EQ(systemLockName(), "vr4-03.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

TEST_F(BravProcess, ABuildKilledPartWayLeavesTheCurrentMonthIntactAndTheNextRunBuildsIt) {
  const fixtures::FixtureDatabase fixture = fixtures::LargeSampleCompany(3, 2026);
  Build(fixture);
  // The comparison starts at byte 1536, past the first three 512-byte records, because sessions
  // write there, for example into the user rows from byte 512 on.
  const std::string current = readFile(dir.file("vr4-03.26")).substr(512 * 3);
  // An April built before, which the user agrees to overwrite: it stays
  // until a build completes.
  fixtures::FixtureDatabase april = fixtures::SampleCompany(4, 2026);
  // With a single person the old April cannot pass for the new one, whose person count is compared
  // with the whole fixture at the end.
  april.persons.resize(1);
  ASSERT_EQ(fixtures::BuildDatabase(dir.path(), april), 0);
  const std::string aprilBefore = readFile(dir.file("vr4-04.26"));
  // Set once for all three starts: yes to the month, yes to overwriting April, then the button
  // that ends the program.
  script("answer yes\nanswer yes\nbutton 1002\n");

  // Killed while the persons are collected, and while the new file is loaded.
  const std::string stages[] = {brav::kCarryOverFile, std::string(brav::kBuildFolder) + "/vr4-04.26"};
  // Nothing is tidied between the runs, so the second start and the final one also have to cope
  // with what a killed build left behind.
  for (const std::string& stage : stages) {
    SCOPED_TRACE(stage);
    const int pid = start("brav", {"vr4-03.26", "01"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(killWhen(pid, [&] {
      std::error_code ignored;
      // The overload with an error code does not throw, which matters while another process is
      // changing the folder.
      return std::filesystem::exists(dir.file(stage), ignored);
    })) << transcript();

    EXPECT_EQ(readFile(dir.file("vr4-03.26")).substr(512 * 3), current);
    // Checked without the closed option, unlike after a finished run: a killed process had no
    // chance to end its session.
    EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26")).empty());
    EXPECT_EQ(systemLockName(), "vr4-03.26 ");
    EXPECT_EQ(readFile(dir.file("vr4-04.26")), aprilBefore);
  }

  EXPECT_EQ(runAndWait("brav", {"vr4-03.26", "01"}), 0) << transcript();
  EXPECT_EQ(systemLockName(), "vr4-04.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-04.26"), {.closed = true}).empty());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
  EXPECT_EQ(readFile(dir.file("vr4-03.26")).substr(512 * 3), current);
  EXPECT_EQ(ReadContents(dir.path(), "vr4-04.26").persons.size(), fixture.persons.size());
  EXPECT_FALSE(std::filesystem::exists(dir.file(brav::kBuildFolder)));
  EXPECT_FALSE(std::filesystem::exists(dir.file(brav::kCarryOverFile)));
}

}  // namespace
}  // namespace brav_test
