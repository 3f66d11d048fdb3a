/*
 * Runs programs to their end, starts them in the background, stops them, and finds them by name in
 * one program folder. Most tests drive a helper program at probePath(), whose first argument picks
 * its behaviour: exit with a code, sleep, ignore termination or write down its arguments. A pid
 * from startProgram is followed with isRunning and given up with terminateChild, and afterwards no
 * process may be left under it, not even a zombie. The name tests point ZUNTA_PROGRAM_DIR at a
 * folder of their own for as long as a ScopedEnv lives.
 */
#include "platform/os/process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "foreign_open.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using os_test::probePath;

// The mode is set with chmod after writing, because the umask would trim a mode given at creation.
void touch(const std::string& path, mode_t mode) {
  std::ofstream(path) << "#!/bin/sh\nexit 0\n";
  chmod(path.c_str(), mode);
}

TEST(Process, RunAndWaitReturnsTheExitCode) {
  // 255 is the largest code a wait status carries, so -1 can never be mistaken for an exit code.
  for (int code : {0, 1, 7, 255}) EXPECT_EQ(os::runAndWait(probePath(), {"exit", std::to_string(code)}), code);
}

TEST(Process, RunAndWaitIsMinusOneWhenTheProgramCannotRunOrDoesNotExit) {
  testing_support::TempDir dir;
  touch(dir.file("notexec"), 0644);
  std::filesystem::create_directory(dir.file("folder"));
  EXPECT_EQ(os::runAndWait(dir.file("missing"), {}), -1);
  EXPECT_EQ(os::runAndWait(dir.file("notexec"), {}), -1);
  EXPECT_EQ(os::runAndWait(dir.file("folder"), {}), -1);
  EXPECT_EQ(os::runAndWait("no-such-program-anywhere", {}), -1);
  EXPECT_EQ(os::runAndWait("", {}), -1);
  // A child ended by a signal has no exit code, so it counts as -1 too, not as 128 plus the
  // signal.
  EXPECT_EQ(os::runAndWait(probePath(), {"kill-self"}), -1);
}

TEST(Process, ArgumentsReachTheProgramUntouchedWithoutAShell) {
  testing_support::TempDir dir;
  const std::string out = dir.file("args.txt");
  // A shell would change each of these: split at the blank, run the command, expand the star, drop
  // the empty one, stumble over the quotes.
  const std::vector<std::string> args = {"a b", "$(touch " + dir.file("pwned") + ")", "*", "", "'\"; ls"};
  std::vector<std::string> call = {"args", out};
  call.insert(call.end(), args.begin(), args.end());
  ASSERT_EQ(os::runAndWait(probePath(), call), 0);
  std::ifstream in(out);
  std::vector<std::string> seen;
  // One line stands for one argument, so the empty argument must come back as an empty line.
  for (std::string line; std::getline(in, line);) seen.push_back(line);
  EXPECT_EQ(seen, args);
  EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST(Process, StartedProgramRunsUntilTerminated) {
  const int pid = os::startProgram(probePath(), {"sleep", "30"});
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(os::isRunning(pid));
  const auto start = std::chrono::steady_clock::now();
  os::terminateChild(pid);
  // One second is far below the 30 the probe sleeps, so passing shows the child was ended and not
  // waited out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(os::isRunning(pid));
  // Signal 0 sends nothing and only asks whether the pid exists; a zombie would still answer with
  // 0.
  EXPECT_EQ(kill(pid, 0), -1) << "the child must be reaped, not left a zombie";
  os::terminateChild(pid);  // a second time does nothing
}

TEST(Process, ChildThatIgnoresTerminationIsKilled) {
  const int pid = os::startProgram(probePath(), {"stubborn", "30"});
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let it ignore SIGTERM
  os::terminateChild(pid);
  EXPECT_FALSE(os::isRunning(pid));
  EXPECT_EQ(kill(pid, 0), -1);
}

TEST(Process, EndedChildIsNoLongerRunning) {
  const int pid = os::startProgram(probePath(), {"exit", "0"});
  ASSERT_GT(pid, 0);
  // The moment of the exit is unknown, so it is polled for; the deadline keeps a child that never
  // seems to end from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (os::isRunning(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(os::isRunning(pid));
  // Nothing called terminateChild here, so noticing the end must have reaped the child as well.
  EXPECT_EQ(kill(pid, 0), -1);
}

TEST(Process, OnlyOwnStartedChildrenAreAskedAboutOrEnded) {
  EXPECT_EQ(os::startProgram("no-such-program-anywhere", {}), -1);
  EXPECT_FALSE(os::isRunning(-1));
  EXPECT_FALSE(os::isRunning(1));
  // Forked directly, this is a real child of the test that startProgram knows nothing about.
  const pid_t stranger = fork();
  ASSERT_GE(stranger, 0);
  if (stranger == 0) {
    pause();
    _exit(0);
  }
  EXPECT_FALSE(os::isRunning(stranger));
  os::terminateChild(stranger);
  int status = 0;
  // With WNOHANG, 0 means the child exists and has not ended; had it been ended or reaped, the
  // result would be its pid or -1.
  EXPECT_EQ(waitpid(stranger, &status, WNOHANG), 0) << "a process we did not start must be left alone";
  kill(stranger, SIGKILL);
  waitpid(stranger, &status, 0);
}

TEST(Process, ResolveProgramLooksOnlyInTheProgramFolder) {
  testing_support::TempDir dir;
  touch(dir.file("kwy"), 0755);
  touch(dir.file("Tilo.EXE"), 0755);
  touch(dir.file("rudo.exe"), 0755);
  touch(dir.file("wz32"), 0755);
  touch(dir.file("WZ32"), 0755);
  std::filesystem::create_directory(dir.file("mesk"));
  std::filesystem::create_directory(dir.file("sub"));
  touch(dir.file("sub/brav"), 0755);
  testing_support::ScopedEnv folder("ZUNTA_PROGRAM_DIR", dir.path() + "/");
  struct Case {
    const char* name;
    std::string expected;
  };
  // Case and one .exe ending are ignored on both sides: "tilo" finds Tilo.EXE and "KWY.EXE" finds
  // kwy. An exact spelling wins, so "wz32" gives wz32 although WZ32 sorts first. Only one ending
  // is dropped, so "kwy.exe.exe" finds nothing, and names with a slash or backslash give an empty
  // path.
  const Case cases[] = {
      {"KWY.EXE", dir.file("kwy")},
      {"kwy", dir.file("kwy")},
      {"Kwy.Exe", dir.file("kwy")},
      {"tilo", dir.file("Tilo.EXE")},
      {"TILO.exe", dir.file("Tilo.EXE")},
      {"RUDO", dir.file("rudo.exe")},
      {"wz32", dir.file("wz32")},
      {"WZ32", dir.file("WZ32")},
      {"Wz32.exe", dir.file("WZ32")},  // several spellings: the first in byte order
      {"mesk", ""},                    // a folder is no program
      {"sub/brav", ""},
      {"../kwy", ""},
      {"/bin/sh", ""},
      {"..\\kwy", ""},
      {"brav", ""},
      {"", ""},
      {".exe", ""},
      {"kwy.exe.exe", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(os::resolveProgram(c.name), c.expected) << c.name;
}

TEST(Process, ProgramsStartByNameFromTheProgramFolder) {
  const std::filesystem::path probe = probePath();
  testing_support::ScopedEnv folder("ZUNTA_PROGRAM_DIR", probe.parent_path().string());
  std::string shouted = probe.filename().string();
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(os::runAndWait(shouted + ".EXE", {"exit", "3"}), 3);
  const int pid = os::startProgram(shouted, {"sleep", "30"});
  EXPECT_TRUE(os::isRunning(pid));
  os::terminateChild(pid);
}

TEST(Process, ProgramFolderComesFromTheEnvironmentOrTheExecutable) {
  {
    testing_support::ScopedEnv folder("ZUNTA_PROGRAM_DIR", std::string("/opt/zunta/bin//"));
    EXPECT_EQ(os::programFolder(), "/opt/zunta/bin");
  }
  {
    testing_support::ScopedEnv folder("ZUNTA_PROGRAM_DIR", std::nullopt);
    // The link in /proc names the running test binary, whose folder is the fallback when the
    // variable is unset.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(os::programFolder(), self.parent_path().string());
    EXPECT_EQ(os::resolveProgram(self.filename().string() + ".exe"), self.string());
  }
}

}  // namespace
