/*
 * Sets up a folder of program links and the environment that steers the scripted kit, then runs,
 * starts or kills programs in it. A test writes the script, runs a program and reads the
 * transcript that the run left in the data folder. The environment belongs to the whole test
 * process and reaches the programs by inheritance, so the object has to exist before they start
 * and two of them should not overlap.
 */
#include "support/scripted_programs.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/os/process.h"
#include "shared/engine/check_database.h"
#include "support/in_folder.h"
#include "support/whole_file.h"

namespace testing_support {

// Members are initialised in the order the class declares them: dataFolder_ and programDir_ must
// stay ahead of the ScopedEnv members, whose values are built from them.
ScriptedPrograms::ScriptedPrograms(std::string dataFolder,
                                   const std::vector<std::pair<std::string, std::string>>& programs)
    : dataFolder_(std::move(dataFolder)),
      programFolder_("ZUNTA_PROGRAM_DIR", programDir_.path()),
      scriptFile_("ZUNTA_KIT_SCRIPT", dataFolder_ + "/script.txt"),
      transcriptFile_("ZUNTA_KIT_TRANSCRIPT", dataFolder_ + "/transcript.txt") {
  for (const auto& [name, built] : programs) std::filesystem::create_symlink(built, programDir_.file(name));
}

void ScriptedPrograms::script(const std::string& lines) const { writeFile(dataFolder_ + "/script.txt", lines); }

std::string ScriptedPrograms::transcript() const { return readFile(dataFolder_ + "/transcript.txt"); }

int ScriptedPrograms::runAndWait(const std::string& name, const std::vector<std::string>& arguments) const {
  InFolder here(dataFolder_);
  return os::runAndWait(program(name), arguments);
}

// The data folder is current just around the start; the new process inherits it and keeps it after
// this call has returned.
int ScriptedPrograms::start(const std::string& name, const std::vector<std::string>& arguments) const {
  InFolder here(dataFolder_);
  return os::startProgram(program(name), arguments);
}

namespace {

// No step of the transcript `log` failed and none was left unused.
void ExpectWholeScriptIn(const std::string& log) {
  EXPECT_EQ(log.find("scripted run failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("unused"), std::string::npos) << log;
}

}  // namespace

void ScriptedPrograms::expectWholeScriptFollowed() const { ExpectWholeScriptIn(transcript()); }

void ScriptedPrograms::runMainProgramThrough(const std::string& program, const std::string& database) const {
  const int exitCode = runAndWait("virel32", {});
  const std::string log = transcript();
  // The transcript is read before this check so that a failure can show it. ASSERT leaves this
  // function but not the calling test, which has to look for the fatal failure itself.
  ASSERT_EQ(exitCode, 0) << log;
  EXPECT_NE(log.find(program + ": window"), std::string::npos) << log;
  ExpectWholeScriptIn(log);
  EXPECT_FALSE(std::filesystem::exists(dataFolder_ + "/1.tmp"));
  EXPECT_TRUE(engine::checkDatabase(dataFolder_ + "/" + database, {.closed = true}).empty());
}

// The loop ends when `reached` holds, when the minute is over or when the program has ended by
// itself. In the last two cases the result is false, yet a program still running is killed all the
// same, so none outlives the call.
bool ScriptedPrograms::killWhen(int pid, const std::function<bool()>& reached) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool done = false;
  while (!done && std::chrono::steady_clock::now() < until && os::isRunning(pid)) {
    done = reached();
    if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (os::isRunning(pid)) {
    ::kill(pid, SIGKILL);
    // Waiting here collects the killed child; otherwise it would stay behind as a zombie.
    int status = 0;
    ::waitpid(pid, &status, 0);
    os::isRunning(pid);  // forgets the child
  }
  return done;
}

}  // namespace testing_support
