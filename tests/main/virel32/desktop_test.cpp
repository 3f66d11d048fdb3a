// The main program on an X server with a window manager (Xvfb and openbox),
// driven with keys and clicks as a user drives it: the dialogs opened over
// the personnel editor are painted, and the main window is off the screen
// while a work program runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/process.h"
#include "support/in_folder.h"
#include "support/wait_until.h"
#include "support/window_pixels.h"
#include "support/x_display.h"
#include "virel32_desktop.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using testing_support::waitForPainted;

class Virel32Desktop : public Virel32OnDisplay {};

TEST_F(Virel32Desktop, DialogsOverThePersonnelEditorArePainted) {
  startMainProgram();
  const unsigned long welcome = display.waitForWindow("^Welcome to Zunta");
  ASSERT_TRUE(display.pressKeys(welcome, {"Escape"}));
  // On the face, the third button opens the personnel panel, whose second
  // button changes a person.
  const unsigned long main = display.waitForWindow("^Virel32 - ");
  ASSERT_TRUE(display.pressKeys(main, {"Tab", "Tab", "Return"}));
  const unsigned long panel = display.waitForWindow("^Актуализиране на персонала$");
  ASSERT_TRUE(display.pressKeys(panel, {"Tab", "Return"}));
  const unsigned long list = display.waitForWindow("^Изберете лице");
  ASSERT_NE(list, 0u);
  EXPECT_TRUE(waitForPainted(list));

  ASSERT_TRUE(display.pressKeys(list, {"Return"}));
  const unsigned long editor = display.waitForWindow("^VIREL32  -  Актуализиране на персонала");
  ASSERT_NE(editor, 0u);
  EXPECT_TRUE(waitForPainted(editor));
  // The group field (in the window's own pixels): entering it opens the
  // group chooser.
  ASSERT_TRUE(display.click(editor, 214, 227));
  const unsigned long groups = display.waitForWindow("Изберете (група|цех|сметка)");
  ASSERT_NE(groups, 0u);
  EXPECT_TRUE(waitForPainted(groups));
}

TEST_F(Virel32Desktop, TheMainWindowIsOffTheScreenWhileAWorkProgramRuns) {
  // The work program looks for the main window until it is gone (the
  // window manager unmaps in its own time), a minute at most.
  addStandIn("tilo",
             "for i in $(seq 1 1200); do\n"
             "  n=$(xdotool search --onlyvisible --name '^Virel32 - ' 2>/dev/null | wc -l)\n"
             "  [ \"$n\" -eq 0 ] && break\n"
             "  sleep 0.05\n"
             "done\n"
             "echo \"main windows $n\" >> '" +
                 programDir.file("seen.txt") + "'");
  startMainProgram();
  const unsigned long welcome = display.waitForWindow("^Welcome to Zunta");
  ASSERT_TRUE(display.pressKeys(welcome, {"Escape"}));
  const unsigned long main = display.waitForWindow("^Virel32 - ");
  ASSERT_NE(main, 0u);
  // A task bar tells the programs of the suite apart by their class.
  EXPECT_NE(testing_support::commandOutput("/usr/bin/xprop", {"-id", std::to_string(main), "WM_CLASS"})
                .find("\"virel32\", \"virel32\""),
            std::string::npos);
  // The fourth button of the face opens the data-entry panel; its first
  // button starts salary formation.
  ASSERT_TRUE(display.pressKeys(main, {"Tab", "Tab", "Tab", "Return"}));
  ASSERT_TRUE(display.pressKeys(display.waitForWindow("^Въвеждане на данни$"), {"Return"}));
  EXPECT_TRUE(testing_support::waitUntil([&] { return !readFile(programDir.file("seen.txt")).empty(); }));
  EXPECT_EQ(readFile(programDir.file("seen.txt")), "main windows 0\n");
  // Back again once the work program has ended.
  EXPECT_NE(display.waitForWindow("^Virel32 - "), 0u);
}

}  // namespace
}  // namespace virel32_test
