// The calculator as the other programs start it: "rudo.exe" by bare name from
// the program folder, as a process of its own, driven by a script file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/os/process.h"
#include "support/kit_script.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "tools/rudo/commands.h"

namespace {

using testing_support::KitScript;
using testing_support::readFile;

TEST(RudoProcess, StartedByBareNameRunsItsScriptAndEnds) {
  // The program folder of this build, for the run of this test.
  testing_support::ScopedEnv folder("ZUNTA_PROGRAM_DIR", RUDO_PROGRAM_DIR);
  const std::string program = os::resolveProgram("rudo.exe");
  ASSERT_FALSE(program.empty()) << "no rudo in " << RUDO_PROGRAM_DIR;
  testing_support::TempDir dir;
  std::ofstream(dir.file("script.txt")) << KitScript()
                                               .program("rudo")
                                               .key("1")
                                               .key("2")
                                               .type(rudo::kTypingField, "+")
                                               .key("3")
                                               .key("Enter")
                                               .expectField(rudo::kDisplayField, "        15.00000")
                                               .button(rudo::kCopyCommand)
                                               .close()
                                               .text();
  int exitCode = -1;
  {
    testing_support::ScopedEnv script("ZUNTA_KIT_SCRIPT", dir.file("script.txt"));
    testing_support::ScopedEnv transcriptFile("ZUNTA_KIT_TRANSCRIPT", dir.file("transcript.txt"));
    exitCode = os::runAndWait(program, {});
  }
  const std::string transcript = readFile(dir.file("transcript.txt"));
  EXPECT_EQ(exitCode, 0) << transcript;
  EXPECT_NE(transcript.find("rudo: window \"Zunta Calculator 2\""), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("rudo: clipboard \"15.00000\""), std::string::npos) << transcript;
}

}  // namespace
