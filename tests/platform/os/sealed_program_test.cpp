// A program read once and started from the bytes read: a change of the file
// after the check does not reach what runs.
#include "platform/os/sealed_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/os/process.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace {

using testing_support::readFile;

// The stream is a temporary, so the script is fully written and closed before its mode is set.
void writeScript(const std::string& path, const std::string& body) {
  std::ofstream(path, std::ios::binary) << "#!/bin/sh\n" << body << "\n";
  ::chmod(path.c_str(), 0755);
}

TEST(SealedProgram, RunsTheBytesThatWereReadNotWhatTheFileHoldsLater) {
  testing_support::TempDir dir;
  const std::string program = dir.file("Pevu.exe");
  // The output names the version that ran and repeats its arguments, so one line proves both.
  writeScript(program, "echo checked \"$@\" > '" + dir.file("ran.txt") + "'");
  os::SealedProgram sealed;
  ASSERT_EQ(sealed.load(program), 0);
  EXPECT_EQ(sealed.bytes(), readFile(program));
  // Swapped after the check.
  writeScript(program, "echo swapped > '" + dir.file("ran.txt") + "'");
  // Starting through startPath() rather than the program's own path is what ties the run to the
  // loaded bytes.
  const int pid = os::startProgram(sealed.startPath(), {"6"});
  ASSERT_GT(pid, 0);
  // The script must have ended before its output file is read.
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(readFile(dir.file("ran.txt")), "checked 6\n");
}

TEST(SealedProgram, ALinkOrAFolderIsNotLoaded) {
  testing_support::TempDir dir;
  writeScript(dir.file("real"), "true");
  std::filesystem::create_symlink(dir.file("real"), dir.file("Pevu.exe"));
  os::SealedProgram sealed;
  // The link leads to a sound script, yet it is refused for being a link.
  EXPECT_EQ(sealed.load(dir.file("Pevu.exe")), ELOOP);
  EXPECT_EQ(sealed.load(dir.path()), EINVAL);
  EXPECT_EQ(sealed.load(dir.file("missing")), ENOENT);
  // One object went through all three failures and must still hold nothing.
  EXPECT_FALSE(sealed.isLoaded());
  EXPECT_EQ(sealed.startPath(), "");
}

}  // namespace
