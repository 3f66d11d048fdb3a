// Every program of the suite that shows windows, started where there is no
// display: nothing named, or an X display that nobody serves. It says in
// Bulgarian that it needs one and ends with exit code 1, never 0 (as if it
// had done its work) nor Qt's abort.
//
// The programs load Qt with their windows' module only when they show
// windows: a run driven by a script maps no Qt library, and a program whose
// module is missing says so and ends with 1.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

struct Ended {
  int exit = -1;  // the exit code, or 128 + the signal that ended it
  std::string errors;
};

// Runs `program` with `arguments`, no script, no Qt platform, no Wayland and
// DISPLAY set to `display` (unset when there is none), then `set` on top;
// stdout and stderr go to `output`.
Ended runWithout(const std::string& program, const std::vector<std::string>& arguments,
                 const std::optional<std::string>& display, const std::string& output,
                 const std::vector<std::pair<std::string, std::string>>& set = {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(120);
    dup2(fd, 1);
    dup2(fd, 2);
    for (const char* name : {"ZUNTA_KIT_SCRIPT", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) unsetenv(name);
    if (display) setenv("DISPLAY", display->c_str(), 1);
    for (const auto& [name, value] : set) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(121);
  }
  Ended out;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return out;
  out.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  out.errors = testing_support::readFile(output);
  return out;
}

struct Program {
  const char* name;
  std::vector<std::string> arguments;
};

// The programs that show their windows through the kit.
const std::vector<Program>& kitPrograms() {
  static const std::vector<Program> programs = {
      {"virel32", {}},
      {"wz32", {"vr4-03.26", "03"}},
      {"tilo", {"vr4-03.26", "03"}},
      {"mesk", {"vr4-03.26", "03"}},
      {"ME20", {"vr4-03.26", "03"}},
      {"ME18", {"vr4-03.26", "03"}},
      {"ME16", {"vr4-03.26", "03"}},
      {"ME14", {"vr4-03.26", "03"}},
      {"brav", {"vr4-03.26", "03"}},
      {"kelv", {"vr4-03.26", "03"}},
      {"ul32", {}},
      {"tx32", {"a.txt", "b.txt"}},
      {"rudo", {}},
  };
  return programs;
}

std::string builtProgram(const std::string& name) { return std::string(ZUNTA_TEST_PROGRAM_DIR) + "/" + name; }

TEST(NoDisplay, EveryProgramWithWindowsSaysItNeedsOneAndEndsWithOne) {
  testing_support::TempDir dir;
  const std::string report = dir.file("PRN01.kwy");
  testing_support::writeFile(report, "text\r\n");
  std::vector<Program> programs = kitPrograms();
  programs.push_back({"kwy", {report}});
  // A display number no X server of this machine serves.
  const std::string unserved = ":59999";
  ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X59999"));
  for (const std::optional<std::string>& display : {std::optional<std::string>(), std::optional(unserved)}) {
    const std::string where = display ? "DISPLAY=" + *display : "no DISPLAY";
    for (const Program& p : programs) {
      const Ended ended = runWithout(builtProgram(p.name), p.arguments, display, dir.file("output.txt"));
      EXPECT_EQ(ended.exit, 1) << p.name << ", " << where << ":\n" << ended.errors;
      EXPECT_NE(ended.errors.find(std::string(p.name) + ": "), std::string::npos) << p.name << ", " << where;
      EXPECT_NE(ended.errors.find("Програмата работи в прозорци"), std::string::npos)
          << p.name << ", " << where << ":\n"
          << ended.errors;
    }
  }
}

// Each program runs to the end of an empty script (where the scripted kit
// ends it) in an empty folder; the dynamic loader lists every library it maps.
TEST(WindowsModule, AProgramDrivenByAScriptLoadsNoQt) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.file("script.txt"), "");
  for (const Program& p : kitPrograms()) {
    const Ended ended = runWithout(builtProgram(p.name), p.arguments, std::nullopt, dir.file("output.txt"),
                                   {{"ZUNTA_KIT_SCRIPT", dir.file("script.txt")}, {"LD_DEBUG", "files"}});
    EXPECT_NE(ended.errors.find("calling init"), std::string::npos) << p.name << ":\n" << ended.errors;
    EXPECT_EQ(ended.errors.find("libQt6"), std::string::npos) << p.name;
  }
}

TEST(WindowsModule, AProgramWithoutItsModuleSaysSoAndEndsWithOne) {
  testing_support::TempDir dir;
  const std::string alone = dir.file("wz32");
  std::filesystem::copy_file(builtProgram("wz32"), alone);
  std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
  // Without a display as well: whatever the program's windows do, it ends.
  const Ended ended = runWithout(alone, {"vr4-03.26", "03"}, std::nullopt, dir.file("output.txt"));
  EXPECT_EQ(ended.exit, 1) << ended.errors;
  EXPECT_NE(ended.errors.find("wz32: прозорците на програмата не могат да се заредят"), std::string::npos)
      << ended.errors;
}

}  // namespace
