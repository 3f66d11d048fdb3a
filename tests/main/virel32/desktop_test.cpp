// The main program on an X server with a window manager (Xvfb and openbox),
// driven with keys and clicks as a user drives it: the dialogs opened over
// the personnel editor are painted, and the main window is off the screen
// while a work program runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "platform/kit_qt/qt_view.h"
#include "platform/os/process.h"
#include "support/in_folder.h"
#include "support/x_display.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

const std::string kXdotool = "/usr/bin/xdotool";

class Virel32Desktop : public Virel32Test {
 protected:
  void SetUp() override {
    if (!display.available()) GTEST_SKIP() << display.reason();
    ASSERT_TRUE(display.ready()) << display.reason();
    ASSERT_TRUE(std::filesystem::exists(kXdotool)) << "xdotool is not installed";
    // The programs show their windows on the test's display.
    unsetenv("ZUNTA_KIT_SCRIPT");
    std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32"));
  }
  void TearDown() override {
    if (main_ > 0) os::terminateChild(main_);
  }

  void startMainProgram() {
    {
      testing_support::InFolder here(dataDir.path());
      main_ = os::startProgram(programDir.file("virel32"), {});
    }
    ASSERT_GT(main_, 0);
  }

  // The window whose title matches, once it is mapped (10 seconds at most); 0 when none.
  static unsigned long window(const std::string& title) {
    for (int i = 0; i < 200; ++i) {
      const std::string ids = testing_support::commandOutput(kXdotool, {"search", "--onlyvisible", "--name", title});
      if (!ids.empty()) return std::stoul(ids.substr(ids.rfind('\n', ids.size() - 2) + 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }
  static void keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      testing_support::commandOutput(kXdotool, {"key", name});
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  }
  static void click(unsigned long id, int x, int y) {
    testing_support::commandOutput(
        kXdotool, {"mousemove", "--window", std::to_string(id), std::to_string(x), std::to_string(y), "click", "1"});
  }

  // The share of a window's pixels that are not black, once its contents
  // have had 3 seconds to be painted.
  static double paintedShare(unsigned long id) {
    kit::ensureQtApplication();
    double share = 0;
    for (int i = 0; i < 30 && share < 0.5; ++i) {
      const QImage image = QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(id)).toImage();
      long long painted = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) painted += qGray(image.pixel(x, y)) > 16 ? 1 : 0;
      share = image.isNull() ? 0 : static_cast<double>(painted) / (image.width() * image.height());
      if (share < 0.5) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return share;
  }

  testing_support::XDisplay display;
  int main_ = -1;
};

TEST_F(Virel32Desktop, DialogsOverThePersonnelEditorArePainted) {
  startMainProgram();
  ASSERT_NE(window("^Welcome to Zunta"), 0u);
  // The welcome window away; on the face, the third button opens the
  // personnel panel, whose second button changes a person.
  keys({"Escape", "Tab", "Tab", "Return", "Tab", "Return"});
  const unsigned long list = window("^Изберете лице");
  ASSERT_NE(list, 0u);
  EXPECT_GT(paintedShare(list), 0.5);

  keys({"Return"});
  const unsigned long editor = window("Актуализиране на персонала");
  ASSERT_NE(editor, 0u);
  EXPECT_GT(paintedShare(editor), 0.5);
  // The group field (in the window's own pixels): entering it opens the
  // group chooser.
  click(editor, 214, 227);
  const unsigned long groups = window("Изберете (група|цех|сметка)");
  ASSERT_NE(groups, 0u);
  EXPECT_GT(paintedShare(groups), 0.5);
}

TEST_F(Virel32Desktop, TheMainWindowIsOffTheScreenWhileAWorkProgramRuns) {
  // The work program looks for the main window until it is gone (the
  // window manager unmaps in its own time), 5 seconds at most.
  addStandIn("tilo",
             "for i in $(seq 1 100); do\n"
             "  n=$(xdotool search --onlyvisible --name '^Virel32 - ' 2>/dev/null | wc -l)\n"
             "  [ \"$n\" -eq 0 ] && break\n"
             "  sleep 0.05\n"
             "done\n"
             "echo \"main windows $n\" >> '" +
                 programDir.file("seen.txt") + "'");
  startMainProgram();
  ASSERT_NE(window("^Welcome to Zunta"), 0u);
  keys({"Escape"});
  const unsigned long main = window("^Virel32 - ");
  ASSERT_NE(main, 0u);
  // A task bar tells the programs of the suite apart by their class.
  EXPECT_NE(testing_support::commandOutput("/usr/bin/xprop", {"-id", std::to_string(main), "WM_CLASS"})
                .find("\"virel32\", \"virel32\""),
            std::string::npos);
  // The fourth button of the face opens the data-entry panel; its first
  // button starts salary formation.
  keys({"Tab", "Tab", "Tab", "Return", "Return"});
  for (int i = 0; i < 200 && readFile(programDir.file("seen.txt")).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(readFile(programDir.file("seen.txt")), "main windows 0\n");
  // Back again once the work program has ended.
  EXPECT_NE(window("^Virel32 - "), 0u);
}

}  // namespace
}  // namespace virel32_test
