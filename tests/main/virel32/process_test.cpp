// The main program as a real process driven by a script file: it starts a
// work program (a stand-in that records its arguments and renames the firm
// in the database), waits for it and shows the database as the work program
// left it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "main/virel32/menu_commands.h"
#include "platform/os/process.h"
#include "shared/engine/check_database.h"
#include "shared/engine/period_header.h"
#include "support/kit_script.h"
#include "support/scripted_run.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using testing_support::KitScript;

class Virel32Process : public Virel32Test {
 protected:
  // Runs the main program from the program folder, with `child` standing in
  // as `childName`, on a script; the exit code, with the transcript in `log`.
  int runWithScript(const std::string& childName, const std::string& scriptText, std::string& log) {
    std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32"));
    std::filesystem::create_symlink(VIREL32_STAND_IN, programDir.file(childName));
    std::ofstream(data("script.txt")) << scriptText;
    const int exitCode = testing_support::runScripted(programDir.file("virel32"), {}, dataDir.path(),
                                                      data("script.txt"), data("transcript.txt"));
    log = readFile(data("transcript.txt"));
    return exitCode;
  }
};

TEST_F(Virel32Process, StartsAWorkProgramWaitsAndReopensWhatItChanged) {
  std::string log;
  EXPECT_EQ(runWithScript("tilo",
                          KitScript()
                              .program("virel32")
                              .key("Esc")
                              .expectStatus(3, "Демо Търговия ООД")
                              .menu(virel32::kSalariesCommand)
                              .expectStatus(3, "Нова Фирма ЕООД")
                              .expectStatus(4, "Месец май       2026 г.")
                              .key("End"),
                          log),
            0)
      << log;
  EXPECT_EQ(readFile(programDir.file("tilo.args")), "vr4-05.26 01\n");
  EXPECT_FALSE(std::filesystem::exists(data("1.tmp")));
  EXPECT_TRUE(engine::checkDatabase(databasePath(), {.closed = true}).empty());
  EXPECT_NE(log.find("virel32: status 3 \"Нова Фирма ЕООД"), std::string::npos) << log;
}

// The archive needs the user alone and marks the database single-user for
// the archive centre's run; back from it, the main program ends its own
// state without taking it for somebody else's set-up of the system.
TEST_F(Virel32Process, OwnSingleUserStateOfTheArchiveIsEndedWithoutAMessage) {
  std::string log;
  EXPECT_EQ(runWithScript("UL32.exe",
                          KitScript()
                              .program("virel32")
                              .key("Esc")
                              .menu(virel32::kArchiveCommand)
                              .expectStatus(3, "Демо Търговия ООД")
                              .key("End"),
                          log),
            0)
      << log;
  EXPECT_EQ(readFile(programDir.file("UL32.exe.args")), "/s vr4-05.26 w40526.lzh\n");
  EXPECT_EQ(log.find("НАСТРОЙВАНЕ"), std::string::npos) << log;
  EXPECT_EQ(ReadHeader(databasePath()).get(engine::hdr::StateWord), engine::kStateOk);
}

}  // namespace
}  // namespace virel32_test
