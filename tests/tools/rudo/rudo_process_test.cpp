// The calculator as the other programs start it: "rudo.exe" by bare name from
// the program folder, as a process of its own, driven by a script file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/os/process.h"
#include "support/temp_dir.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program folder of this build, for the run of one test.
class ProgramFolder {
 public:
  ProgramFolder() {
    if (const char* old = std::getenv("ZUNTA_PROGRAM_DIR")) old_ = old;
    setenv("ZUNTA_PROGRAM_DIR", RUDO_PROGRAM_DIR, 1);
  }
  ~ProgramFolder() {
    if (old_.empty()) unsetenv("ZUNTA_PROGRAM_DIR");
    else setenv("ZUNTA_PROGRAM_DIR", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

TEST(RudoProcess, StartedByBareNameRunsItsScriptAndEnds) {
  ProgramFolder folder;
  const std::string program = os::resolveProgram("rudo.exe");
  ASSERT_FALSE(program.empty()) << "no rudo in " << RUDO_PROGRAM_DIR;
  testing_support::TempDir dir;
  std::ofstream(dir.file("script.txt")) << "program rudo\n"
                                           "key 1\nkey 2\ntype 1003 \"+\"\nkey 3\nkey Enter\n"
                                           "expect-field 1002 \"        15.00000\"\n"
                                           "button 40004\n"
                                           "close\n";
  setenv("ZUNTA_KIT_SCRIPT", dir.file("script.txt").c_str(), 1);
  setenv("ZUNTA_KIT_TRANSCRIPT", dir.file("transcript.txt").c_str(), 1);
  const int exitCode = os::runAndWait(program, {});
  unsetenv("ZUNTA_KIT_SCRIPT");
  unsetenv("ZUNTA_KIT_TRANSCRIPT");
  const std::string transcript = readFile(dir.file("transcript.txt"));
  EXPECT_EQ(exitCode, 0) << transcript;
  EXPECT_NE(transcript.find("rudo: window \"Zunta Calculator 2\""), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("rudo: clipboard \"15.00000\""), std::string::npos) << transcript;
}

}  // namespace
