// The builder as real processes: started by the main program from its menu,
// refused while another user works, and killed part-way through a build.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "brav_fixture.h"
#include "platform/os/process.h"
#include "shared/connections/user_slots.h"
#include "support/forked_user.h"
#include "support/in_folder.h"
#include "tools/brav/next_month.h"

namespace brav_test {
namespace {

using testing_support::InFolder;

class BravProcess : public BravTest {
 protected:
  void SetUp() override {
    BravTest::SetUp();
    std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32"));
    std::filesystem::create_symlink(BRAV_PROGRAM, programDir.file("brav"));
  }
  void script(const std::string& lines) { std::ofstream(dir.file("script.txt")) << lines; }
  std::string transcript() { return readFile(dir.file("transcript.txt")); }
  int runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    InFolder here(dir.path());
    return os::runAndWait(programDir.file(program), arguments);
  }

  testing_support::TempDir programDir;
  ScopedEnv programFolder{"ZUNTA_PROGRAM_DIR", programDir.path()};
  ScopedEnv scriptFile{"ZUNTA_KIT_SCRIPT", dir.file("script.txt")};
  ScopedEnv transcriptFile{"ZUNTA_KIT_TRANSCRIPT", dir.file("transcript.txt")};
};

TEST_F(BravProcess, TheMainProgramStartsBravWhichBuildsTheNextMonthAndNamesIt) {
  Build(fixtures::SampleCompany(3, 2026));
  script(
      "program virel32\n"
      "key Esc\n"
      "menu 53022\n"
      "key End\n"
      "program brav\n"
      "expect-title \"Zunta - Create New  Virel32  DataBase\"\n"
      "expect-state 1002 0\n"
      "answer yes\n"
      "expect-field 1005 \"\\rИзграждането е успешно.\"\n"
      "expect-focus 1002\n"
      "button 1001\n"
      "button 1\n"
      "button 1002\n");

  const int exitCode = runAndWait("virel32", {});

  const std::string log = transcript();
  ASSERT_EQ(exitCode, 0) << log;
  EXPECT_NE(log.find("brav: window"), std::string::npos) << log;
  EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("unused"), std::string::npos) << log;
  EXPECT_EQ(systemLockName(), "vr4-04.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-04.26"), {.closed = true}).empty());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
  EXPECT_EQ(ReadContents(dir.path(), "vr4-04.26").persons.size(), 12u);
  EXPECT_FALSE(std::filesystem::exists(dir.file("1.tmp")));
}

TEST_F(BravProcess, WhileAnotherUserWorksTheMainProgramDoesNotStartBrav) {
  Build(fixtures::SampleCompany(3, 2026));
  testing_support::ForkedUser other([&](testing_support::ForkedUser::Line& test) {
    // A user of the main program: slot file held, database connected.
    engine::RecordEngine e;
    connections::UserConnection connection;
    e.setWorkFolder(dir.path());
    e.setDatabaseName("vr4-03.26 ");
    bool ok = connections::AcquireUserSlot(e, connection) == 0 && e.Defin() == 0;
    test.report({ok ? 1 : 0});
    ok = test.awaitFinish() && ok;
    ok = e.EndP() == 0 && ok;
    connections::ReleaseUserSlot(connection);
    return ok ? 0 : 1;
  });
  ASSERT_EQ(other.reported(), std::vector<int>{1});

  script(
      "program virel32\n"
      "key Esc\n"
      "menu 53022\n"
      "expect-message \"Тази дейност е достъпна, когато е включен само един потребител\"\n"
      "answer ok\n"
      "key End\n"
      "program brav\n"
      "answer yes\n"
      "button 1002\n");
  const int exitCode = runAndWait("virel32", {});

  EXPECT_EQ(other.finish(), 0);

  const std::string log = transcript();
  EXPECT_EQ(exitCode, 0) << log;
  EXPECT_EQ(log.find("brav:"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(dir.file("vr4-04.26")));
  EXPECT_EQ(systemLockName(), "vr4-03.26 ");
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

// A firm large enough that a build takes a while: the sample persons and
// copies of the first one up to the last personal number.
fixtures::FixtureDatabase LargeFirm() {
  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(3, 2026);
  const fixtures::FixturePerson model = fixture.persons.front();
  for (int linom = 100; linom <= fixtures::kSamplePersonNumberEnd; ++linom) {
    fixtures::FixturePerson copy = model;
    copy.linom = linom;
    fixture.persons.push_back(copy);
  }
  return fixture;
}

TEST_F(BravProcess, ABuildKilledPartWayLeavesTheCurrentMonthIntactAndTheNextRunBuildsIt) {
  const fixtures::FixtureDatabase fixture = LargeFirm();
  Build(fixture);
  const std::string current = readFile(dir.file("vr4-03.26")).substr(512 * 3);
  // An April built before, which the user agrees to overwrite: it stays
  // until a build completes.
  fixtures::FixtureDatabase april = fixtures::SampleCompany(4, 2026);
  april.persons.resize(1);
  ASSERT_EQ(fixtures::BuildDatabase(dir.path(), april), 0);
  const std::string aprilBefore = readFile(dir.file("vr4-04.26"));
  script("answer yes\nanswer yes\nbutton 1002\n");

  // Killed while the persons are collected, and while the new file is loaded.
  const std::string stages[] = {brav::kCarryOverFile, std::string(brav::kBuildFolder) + "/vr4-04.26"};
  for (const std::string& stage : stages) {
    SCOPED_TRACE(stage);
    pid_t pid = -1;
    {
      InFolder here(dir.path());
      pid = os::startProgram(programDir.file("brav"), {"vr4-03.26", "01"});
    }
    ASSERT_GT(pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool reached = false;
    while (!reached && std::chrono::steady_clock::now() < until && os::isRunning(pid)) {
      std::error_code ignored;
      reached = std::filesystem::exists(dir.file(stage), ignored);
      if (!reached) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(reached) << transcript();
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    os::isRunning(pid);

    EXPECT_EQ(readFile(dir.file("vr4-03.26")).substr(512 * 3), current);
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
