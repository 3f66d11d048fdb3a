// A whole program with the Qt view, run as a process: the view is chosen by
// linking the library, the program's wait runs Qt's event loop, and the
// process ends cleanly (under the sanitizers as well).
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "support/x_display.h"

namespace {

TEST(QtProgram, RunsOnTheQtViewAndEndsCleanly) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("probe.res")) << "dialog 100 120 40 \"Проба\"\n  edit 10 4 4 100 12\nend\n";
  {
    testing_support::ScopedEnv resources("ZUNTA_RESOURCE_DIR", dir.path());
    unsetenv("ZUNTA_KIT_SCRIPT");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EXPECT_EQ(os::runAndWait(KIT_QT_PROBE, {dir.file("seen.txt")}), 0);
  }
  std::ifstream seen(dir.file("seen.txt"));
  int type = 0, timer = 0, screen = 0;
  seen >> type >> timer >> screen;
  EXPECT_EQ(type, 13);
  EXPECT_EQ(timer, 1);
  EXPECT_EQ(screen, 1);
}

// On an X server with a window manager: while the program waits for another
// one, its window is on the screen when shown and unmapped when hidden.
TEST(QtProgram, WindowHiddenForAWaitIsOffTheScreenMeanwhile) {
  testing_support::XDisplay display;
  if (!display.available()) GTEST_SKIP() << display.reason();
  ASSERT_TRUE(display.ready()) << display.reason();
  testing_support::TempDir dir;
  std::ofstream(dir.file("probe.res")) << "dialog 100 120 40 \"Проба\"\n  edit 10 4 4 100 12\nend\n";
  // Looks for the probe's mapped window until it is as expected (the
  // window manager maps and unmaps in its own time), for 5 seconds at most.
  const std::string look = dir.file("look.sh");
  std::ofstream(look) << "#!/bin/sh\n"
                         "for i in $(seq 1 100); do\n"
                         "  n=$(xdotool search --onlyvisible --name '^Probe$' 2>/dev/null | wc -l)\n"
                         "  if [ \"$2\" = shown ] && [ \"$n\" -gt 0 ]; then break; fi\n"
                         "  if [ \"$2\" = hidden ] && [ \"$n\" -eq 0 ]; then break; fi\n"
                         "  sleep 0.05\n"
                         "done\n"
                         "echo \"$2 $n\" >> \"$1\"\n";
  std::filesystem::permissions(look, std::filesystem::perms::owner_all);
  {
    testing_support::ScopedEnv resources("ZUNTA_RESOURCE_DIR", dir.path());
    unsetenv("ZUNTA_KIT_SCRIPT");
    EXPECT_EQ(os::runAndWait(KIT_QT_PROBE, {"--wait-for", look, dir.file("seen.txt")}), 0);
  }
  EXPECT_EQ(testing_support::readFile(dir.file("seen.txt")), "shown 1\nhidden 0\n");
}

TEST(QtProgram, WithoutADisplayTheStartSaysSo) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("probe.res")) << "dialog 100 120 40 \"Проба\"\nend\n";
  testing_support::ScopedEnv resources("ZUNTA_RESOURCE_DIR", dir.path());
  testing_support::ScopedEnv noPlatform("QT_QPA_PLATFORM", std::nullopt);
  testing_support::ScopedEnv noDisplay("DISPLAY", std::nullopt);
  testing_support::ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
  EXPECT_EQ(os::runAndWait(KIT_QT_PROBE, {dir.file("seen.txt")}), 3);
}

}  // namespace
