// The repair as real processes: started by the main program on a database
// a dead writer left behind, refused while another user's program has the
// database open, and killed part-way through a repair.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "kelv_fixture.h"
#include "platform/os/process.h"
#include "shared/connections/user_slots.h"
#include "support/forked_user.h"
#include "support/in_folder.h"

namespace kelv_test {
namespace {

using testing_support::InFolder;

class KelvProcess : public KelvTest {
 protected:
  void SetUp() override {
    KelvTest::SetUp();
    std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32"));
    std::filesystem::create_symlink(KELV_PROGRAM, programDir.file("kelv"));
  }
  void script(const std::string& lines) { std::ofstream(dir.file("script.txt")) << lines; }
  std::string transcript() { return readFile(dir.file("transcript.txt")); }
  int runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    InFolder here(dir.path());
    return os::runAndWait(programDir.file(program), arguments);
  }
  std::set<std::string> leftBehind() {
    std::set<std::string> files = filesIn(dir.path());
    files.erase("script.txt");
    files.erase("transcript.txt");
    return files;
  }

  testing_support::TempDir programDir;
  ScopedEnv programFolder{"ZUNTA_PROGRAM_DIR", programDir.path()};
  ScopedEnv scriptFile{"ZUNTA_KIT_SCRIPT", dir.file("script.txt")};
  ScopedEnv transcriptFile{"ZUNTA_KIT_TRANSCRIPT", dir.file("transcript.txt")};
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

  const int exitCode = runAndWait("virel32", {});

  const std::string log = transcript();
  ASSERT_EQ(exitCode, 0) << log;
  EXPECT_NE(log.find("kelv: window"), std::string::npos) << log;
  EXPECT_NE(log.find("A strange record"), std::string::npos) << log;
  EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("unused"), std::string::npos) << log;
  EXPECT_TRUE(engine::checkDatabase(database(), {.closed = true}).empty());
  const std::map<int, engine::Block> records = RecordsBySlot(database());
  EXPECT_EQ(records.size(), 23u);
  EXPECT_EQ(records.count(3), 0u);
  EXPECT_EQ(DatabaseImage(database()).header().get(hdr::StateWord), "O.K.");
  EXPECT_EQ(leftBehind(), (std::set<std::string>{kDatabase, "vr4.tmp"}));
}

TEST_F(KelvProcess, WhileAnotherUsersProgramHasTheDatabaseOpenKelvTouchesNothing) {
  Build();
  testing_support::ForkedUser other([&](testing_support::ForkedUser::Line& test) {
    // A user of the main program: slot file held, database connected.
    engine::RecordEngine e;
    connections::UserConnection connection;
    e.setWorkFolder(dir.path());
    e.setDatabaseName("vr4-05.26 ");
    e.setProgramId("Vr32  ");
    bool ok = connections::AcquireUserSlot(e, connection) == 0 && e.Defin() == 0;
    test.report({ok ? 1 : 0});
    ok = test.awaitFinish() && ok;
    ok = e.EndP() == 0 && ok;
    connections::ReleaseUserSlot(connection);
    return ok ? 0 : 1;
  });
  ASSERT_EQ(other.reported(), std::vector<int>{1});
  const std::string before = readFile(database());
  script(
      "program kelv\n"
      "expect-message \"Тази дейност е достъпна, когато е включен само един потребител\"\n"
      "answer ok\n");

  const int exitCode = runAndWait("kelv", {kDatabase, "02"});

  EXPECT_EQ(readFile(database()), before);
  // The other user's connection keeps its lock file between its lock cycles.
  EXPECT_EQ(leftBehind(), (std::set<std::string>{kDatabase, "vr4.tmp", "1.tmp", "vr4-0526.lck"}));
  EXPECT_EQ(other.finish(), 0);
  EXPECT_EQ(leftBehind(), (std::set<std::string>{kDatabase, "vr4.tmp"})) << "its close removes both";

  const std::string log = transcript();
  EXPECT_EQ(exitCode, 1) << log;
  EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
  EXPECT_TRUE(engine::checkDatabase(database(), {.closed = true}).empty());
}

// A firm large enough that a repair takes a while: the sample persons and
// copies of the first one up to the last personal number.
fixtures::FixtureDatabase LargeFirm() {
  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(5, 2026);
  const fixtures::FixturePerson model = fixture.persons.front();
  for (int linom = 100; linom <= fixtures::kSamplePersonNumberEnd; ++linom) {
    fixtures::FixturePerson copy = model;
    copy.linom = linom;
    fixture.persons.push_back(copy);
  }
  return fixture;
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
  const fixtures::FixtureDatabase fixture = LargeFirm();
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
    pid_t pid = -1;
    {
      InFolder here(dir.path());
      pid = os::startProgram(programDir.file("kelv"), {kDatabase, "01"});
    }
    ASSERT_GT(pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool reached = false;
    while (!reached && std::chrono::steady_clock::now() < until && os::isRunning(pid)) {
      reached = stage.reached();
      if (!reached) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(reached) << transcript();
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    os::isRunning(pid);

    EXPECT_EQ(readFile(database()), before);
    EXPECT_TRUE(std::filesystem::exists(dir.file(kWorkingCopy)));
  }
  // What the killed runs left is a database any program opens.
  {
    engine::RecordEngine user;
    user.setWorkFolder(dir.path());
    user.setDatabaseName("vr4-05.26 ");
    user.setUserSlot(2);
    user.setProgramId("TiLo  ");
    ASSERT_EQ(user.Defin(), 0);
    EXPECT_EQ(user.ReadK(999), 0);
    EXPECT_EQ(user.EndP(), 0);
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
