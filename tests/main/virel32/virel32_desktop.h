// The main program as a real process on the test's own X server, started
// from the program folder in the data folder; its windows are shown there
// (no script drives it).
#pragma once

#include <cstdlib>
#include <filesystem>

#include "platform/os/process.h"
#include "support/in_folder.h"
#include "support/on_display.h"
#include "virel32_fixture.h"

namespace virel32_test {

class Virel32OnDisplay : public testing_support::OnDisplay<Virel32Test> {
 protected:
  void SetUp() override {
    OnDisplay::SetUp();
    if (!setUpDone()) return;
    unsetenv("ZUNTA_KIT_SCRIPT");
    std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32"));
  }

  void startMainProgram() {
    {
      testing_support::InFolder here(dataDir.path());
      pid = os::startProgram(programDir.file("virel32"), {});
    }
    ASSERT_GT(pid, 0);
  }
};

}  // namespace virel32_test
