// Programs of the tree as real processes, the way a user starts them: from a
// program folder of the test's own that links the built programs under the
// names they start each other by (ZUNTA_PROGRAM_DIR names it while the object
// lives), in the data folder as the current folder, driven by the script file
// of the scripted kit there ("script.txt") and noting what they did in the
// transcript beside it ("transcript.txt").
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace testing_support {

class ScriptedPrograms {
 public:
  // `programs`: each name in the program folder and the built program it links.
  ScriptedPrograms(std::string dataFolder, const std::vector<std::pair<std::string, std::string>>& programs);
  ScriptedPrograms(const ScriptedPrograms&) = delete;
  ScriptedPrograms& operator=(const ScriptedPrograms&) = delete;

  std::string program(const std::string& name) const { return programDir_.file(name); }
  void script(const std::string& lines) const;
  std::string transcript() const;
  // Runs a program of the folder and waits: its exit code as os::runAndWait gives it.
  int runAndWait(const std::string& name, const std::vector<std::string>& arguments) const;
  // Starts a program of the folder: its process id, or -1.
  int start(const std::string& name, const std::vector<std::string>& arguments) const;
  // Checks the transcript of a run that followed its script to the end: no
  // step failed and none was left unused.
  void expectWholeScriptFollowed() const;
  // Runs the main program, which follows the script into `program`, and
  // checks what such a run leaves: exit code 0 (a fatal failure otherwise),
  // `program`'s window shown, the whole script followed, the main program's
  // user slot file (1.tmp) gone and `database` of the data folder closed
  // whole.
  void runMainProgramThrough(const std::string& program, const std::string& database) const;
  // Kills `pid` with SIGKILL, as a crash ends a program, as soon as `reached`
  // holds (asked every 0.2 ms while it runs, for a minute at most), and
  // waits for its end. Whether `reached` held.
  static bool killWhen(int pid, const std::function<bool()>& reached);

 private:
  std::string dataFolder_;
  TempDir programDir_;
  ScopedEnv programFolder_;
  ScopedEnv scriptFile_;
  ScopedEnv transcriptFile_;
};

}  // namespace testing_support
