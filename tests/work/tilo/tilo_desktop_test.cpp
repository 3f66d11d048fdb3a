// Salary formation on an X server with a window manager (Xvfb 1280 x 1024
// and openbox) at twice its size (QT_SCALE_FACTOR=2), the real program
// driven by keys as a hand presses them: the form is larger than the screen,
// and its status line, with "Данните не са записани!", stays in view.
#include <cstdlib>

#include <QImage>

#include "platform/kit_qt/qt_view.h"
#include "platform/os/process.h"
#include "support/on_display.h"
#include "support/scoped_env.h"
#include "support/scripted_programs.h"
#include "support/wait_until.h"
#include "support/window_pixels.h"
#include "support/x_display.h"
#include "tilo_fixture.h"

namespace tilo_test {
namespace {

using testing_support::waitUntil;

// The pixels of the window in the red of the unsaved notice.
int redPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
    }
  return n;
}

class TiloDesktop : public testing_support::OnDisplay<TiloTest> {
 protected:
  void SetUp() override {
    OnDisplay::SetUp();
    // The test reads the screen at its own size.
    if (setUpDone()) kit::ensureQtApplication();
  }
};

TEST_F(TiloDesktop, TheUnsavedNoticeIsInViewAtTwiceTheSize) {
  testing_support::ScriptedPrograms programs(dir.path(), {{"tilo", TILO_PROGRAM}});
  unsetenv("ZUNTA_KIT_SCRIPT");
  {
    testing_support::ScopedEnv scale("QT_SCALE_FACTOR", "2");
    pid = programs.start("tilo", {"vr4-03.26", "03"});
  }
  ASSERT_GT(pid, 0);
  const unsigned long list = display.waitForWindow("^Изберете лице");
  ASSERT_NE(list, 0u);
  ASSERT_TRUE(display.pressKeys(list, {"Return"}));
  ASSERT_TRUE(display.waitForNoWindow("^Изберете лице"));
  const unsigned long form = display.waitForWindow("^VIREL32 - Формиране на заплати");
  ASSERT_NE(form, 0u);
  ASSERT_TRUE(testing_support::waitForPainted(form));
  EXPECT_EQ(redPixels(testing_support::shownImage(form)), 0);

  // A new amount in the first field, and Tab.
  ASSERT_TRUE(display.waitForFocus(form));
  ASSERT_TRUE(display.holdKeys({"7", "Tab"}));
  EXPECT_TRUE(waitUntil([&] { return redPixels(testing_support::shownImage(form)) > 200; }))
      << "\"Данните не са записани!\" is out of view";
}

}  // namespace
}  // namespace tilo_test
