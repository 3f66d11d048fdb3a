// The repair as real processes: started by the main program on a database
// a dead writer left behind, refused while another user's program has the
// database open, and killed part-way through a repair.
#include <functional>

#include "kelv_fixture.h"
#include "support/other_user.h"
#include "support/scripted_programs.h"

namespace kelv_test {
namespace {

class KelvProcess : public KelvTest, protected testing_support::ScriptedPrograms {
 protected:
  KelvProcess() : ScriptedPrograms(dir.path(), {{"virel32", VIREL32_PROGRAM}, {"kelv", KELV_PROGRAM}}) {}
  std::set<std::string> leftBehind() {
    std::set<std::string> files = filesIn(dir.path());
    files.erase("script.txt");
    files.erase("transcript.txt");
    return files;
  }
};

TEST_F(KelvProcess, TheMainProgramRepairsADatabaseADeadWriterLeftAndOpensItAgain) {
  Build();
  {
    DatabaseImage image(database());
    engine::PeriodHeader h = image.header();
    h.put(hdr::StateWord, "WRIT");
    h.put(hdr::SlotState, 5, 2);
    h.put(hdr::usersOnLine, 1);
    image.putRecord(1, h.bytes);
    image.changeRecord(3, [](engine::Block& r) { engine::setRecordNumber(r, 4); });
    image.save();
  }
  script(
      "program virel32\n"
      "key Esc\n"
      "answer ok\n"  // the database was left written: the repair starts
      "key End\n"
      "program kelv\n"
      "expect-title \"Zunta - Kelv and Repair  Virel32 DataBase\"\n"
      "expect-state 1002 0\n"
      "answer ok\n"  // the record of another number in person 3's slot
      "expect-field 1005 \"\\rПроцедурата е успешна.\"\n"
      "expect-focus 1002\n"
      "button 1002\n");

  ASSERT_NO_FATAL_FAILURE(runMainProgramThrough("kelv", kDatabase));

  EXPECT_NE(transcript().find("A strange record"), std::string::npos) << transcript();
  const std::map<int, engine::Block> records = RecordsBySlot(database());
  EXPECT_EQ(records.size(), 23u);
  EXPECT_EQ(records.count(3), 0u);
  EXPECT_EQ(DatabaseImage(database()).header().get(hdr::StateWord), "O.K.");
  EXPECT_EQ(leftBehind(), (std::set<std::string>{kDatabase, "vr4.tmp"}));
}

TEST_F(KelvProcess, WhileAnotherUsersProgramHasTheDatabaseOpenKelvTouchesNothing) {
  Build();
  testing_support::OtherUser other(dir.path(), "vr4-05.26 ");
  ASSERT_TRUE(other.connected());
  const std::string before = readFile(database());
  script(
      "program kelv\n"
      "expect-message \"Тази дейност е достъпна, когато е включен само един потребител\"\n"
      "answer ok\n");

  const int exitCode = runAndWait("kelv", {kDatabase, "02"});

  EXPECT_EQ(readFile(database()), before);
  // The other user's connection keeps its lock file between its lock cycles.
  EXPECT_EQ(leftBehind(), (std::set<std::string>{kDatabase, "vr4.tmp", "1.tmp", "vr4-0526.lck"}));
  EXPECT_EQ(other.leave(), 0);
  EXPECT_EQ(leftBehind(), (std::set<std::string>{kDatabase, "vr4.tmp"})) << "its close removes both";

  const std::string log = transcript();
  EXPECT_EQ(exitCode, 1) << log;
  EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
  EXPECT_TRUE(engine::checkDatabase(database(), {.closed = true}).empty());
}

// From the emptying of the working copy to the end of the reload: the copy's
// record counter below the database's (0 once emptied; the reload writes it
// once, one record short) while the scratch file of the salvaged records is
// still there (it goes as soon as the reload is done).
bool reloadRunning(const std::string& path, const std::string& scratch, int records) {
  if (!std::filesystem::exists(scratch)) return false;
  std::ifstream in(path, std::ios::binary);
  char word[2] = {0, 0};
  if (!in.seekg(224) || !in.read(word, 2)) return false;
  const int count =
      static_cast<std::int16_t>(static_cast<std::uint8_t>(word[0]) | (static_cast<std::uint8_t>(word[1]) << 8));
  return count >= 0 && count < records;
}

TEST_F(KelvProcess, ARepairKilledPartWayLeavesTheDatabaseAsItWasAndTheNextRunRepairsIt) {
  const fixtures::FixtureDatabase fixture = fixtures::LargeSampleCompany(5, 2026);
  Build(fixture);
  {
    DatabaseImage image(database());
    image.changeRecord(100, [](engine::Block& r) { engine::setKeyWord(r, 1, 0); });
    image.save();
  }
  const std::string before = readFile(database());
  const int records = DatabaseImage(database()).header().get(hdr::Records);
  ASSERT_EQ(records, 2 * static_cast<int>(fixture.persons.size()));
  script("button 1002\n");

  struct Stage {
    const char* name;
    std::function<bool()> reached;
  };
  const Stage stages[] = {
      {"salvage", [&] { return std::filesystem::exists(dir.file(kelv::kScratchFile)); }},
      {"reload", [&] { return reloadRunning(dir.file(kWorkingCopy), dir.file(kelv::kScratchFile), records); }},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    const int pid = start("kelv", {kDatabase, "01"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(killWhen(pid, stage.reached)) << transcript();

    EXPECT_EQ(readFile(database()), before);
    EXPECT_TRUE(std::filesystem::exists(dir.file(kWorkingCopy)));
  }
  // What the killed runs left is a database any program opens.
  {
    engine::RecordEngine user;
    user.setWorkFolder(dir.path());
    ASSERT_TRUE(user.Defin({.databaseName = "vr4-05.26 ", .userSlot = 2, .programId = "TiLo  "}).ok());
    EXPECT_TRUE(user.ReadK(999).ok());
    EXPECT_TRUE(user.EndP().ok());
  }

  EXPECT_EQ(runAndWait("kelv", {kDatabase, "01"}), 0) << transcript();
  EXPECT_TRUE(engine::checkDatabase(database(), {.closed = true}).empty());
  const std::map<int, engine::Block> after = RecordsBySlot(database());
  EXPECT_EQ(static_cast<int>(after.size()), records - 1);
  EXPECT_EQ(after.count(100), 0u);
  EXPECT_EQ(after.count(10100), 1u);
  EXPECT_EQ(leftBehind(), (std::set<std::string>{kDatabase, "vr4.tmp"}));
}

}  // namespace
}  // namespace kelv_test
