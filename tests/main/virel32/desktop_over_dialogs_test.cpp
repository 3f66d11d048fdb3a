// The main program on an X server (Xvfb 1280 x 1024), with a window manager
// (openbox) and without one, driven by real keys: the choosers and message boxes opened
// over a dialog window (itself over the main window) are painted, in front
// of the window that opened them, and take the keys meant for them. A window
// measured from the server shows black where another window covers it, so
// "painted" also says that nothing stands in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "platform/kit_qt/qt_view.h"
#include "platform/os/process.h"
#include "support/in_folder.h"
#include "support/wait_until.h"
#include "support/x_display.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

const std::string kXdotool = "/usr/bin/xdotool";

using testing_support::waitUntil;

// One key at a time, a tenth of a second apart, to the window with the focus.
void keys(const std::vector<std::string>& names) {
  for (const std::string& name : names) testing_support::commandOutput(kXdotool, {"key", "--delay", "100", name});
}

// What the server shows of the window: parts covered by another window come
// out black. (The test's own Qt connection is to this test's display: each
// test runs in a process of its own.)
QImage imageOf(unsigned long id) {
  kit::ensureQtApplication();
  return QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(id)).toImage();
}

double meanGray(const QImage& image) {
  if (image.isNull() || image.width() == 0 || image.height() == 0) return 0;
  long long sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  return static_cast<double>(sum) / (static_cast<double>(image.width()) * image.height());
}

// The window's mean grey level (0..255), once it is above half scale (a
// painted dialog is light grey); what it last was when it never got there.
double paintedMean(unsigned long id) {
  double mean = 0;
  waitUntil([&] {
    mean = meanGray(imageOf(id));
    return mean > 128;
  });
  return mean;
}

// The band of rows of a list painted in the selection colour: its top and
// height in the window's pixels; height 0 when there is none.
struct Band {
  int top = 0, height = 0;
};

bool selectionColour(QRgb p) { return qBlue(p) > 150 && qRed(p) < 120 && qGreen(p) > 90 && qGreen(p) < 190; }

// Some text is shown selected (the field the program put the focus in).
bool showsSelection(const QImage& image) {
  int selected = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) selected += selectionColour(image.pixel(x, y)) ? 1 : 0;
  return selected > 200;
}

Band selectionBand(const QImage& image) {
  Band band;
  for (int y = 0; y < image.height(); ++y) {
    int selected = 0;
    for (int x = 0; x < image.width(); ++x) selected += selectionColour(image.pixel(x, y)) ? 1 : 0;
    const bool row = selected * 2 > image.width();
    if (row && band.height == 0) band.top = y;
    if (row) ++band.height;
    if (!row && band.height > 0) break;
  }
  return band;
}

class Virel32OverDialogs : public Virel32Test, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (!display.available()) GTEST_SKIP() << display.reason();
    ASSERT_TRUE(display.ready()) << display.reason();
    ASSERT_TRUE(std::filesystem::exists(kXdotool)) << "xdotool is not installed";
    unsetenv("ZUNTA_KIT_SCRIPT");
    std::filesystem::create_symlink(VIREL32_PROGRAM, programDir.file("virel32"));
    {
      testing_support::InFolder here(dataDir.path());
      main_ = os::startProgram(programDir.file("virel32"), {});
    }
    ASSERT_GT(main_, 0);
    const unsigned long welcome = newWindow("^Welcome to Zunta");
    ASSERT_NE(welcome, 0u);
    ASSERT_TRUE(focused(welcome));
    keys({"Escape"});
    mainWindow_ = newWindow("^Virel32 - ");
    ASSERT_NE(mainWindow_, 0u);
    ASSERT_TRUE(focused(mainWindow_));
    // The third button of the face opens the personnel panel.
    keys({"Tab", "Tab", "Return"});
    panel_ = newWindow("^Актуализиране на персонала");
    ASSERT_NE(panel_, 0u);
    ASSERT_TRUE(focused(panel_));
  }
  void TearDown() override {
    if (main_ > 0) os::terminateChild(main_);
  }

  // A mapped window of that title other than those named; 0 when none came.
  unsigned long newWindow(const std::string& title, const std::vector<unsigned long>& besides = {}) const {
    return display.waitForWindow(title, besides);
  }
  bool gone(unsigned long id) const {
    return waitUntil([&] {
      const std::vector<unsigned long> shown = display.windows(".");
      return std::find(shown.begin(), shown.end(), id) == shown.end();
    });
  }
  // The window has the keyboard: what is typed now goes to it.
  bool focused(unsigned long id) const {
    return waitUntil([&] { return display.hasFocus(id); });
  }

  testing_support::XDisplay display{GetParam()};
  int main_ = -1;
  unsigned long mainWindow_ = 0, panel_ = 0;
};

TEST_P(Virel32OverDialogs, ThePersonListAndTheGroupChooserOverTheEditorArePaintedAndTakeTheKeys) {
  keys({"Tab", "Return"});  // "Промяна на запис"
  const unsigned long editor = newWindow("^VIREL32  -  Актуализиране на персонала");
  ASSERT_NE(editor, 0u);
  const unsigned long list = newWindow("^Изберете лице");
  ASSERT_NE(list, 0u);
  EXPECT_GT(paintedMean(list), 128);
  ASSERT_TRUE(focused(list));

  // Down moves the selection one row, from the first person to the second.
  Band first;
  ASSERT_TRUE(waitUntil([&] { return (first = selectionBand(imageOf(list))).height > 0; }));
  keys({"Down"});
  Band second;
  ASSERT_TRUE(waitUntil([&] {
    second = selectionBand(imageOf(list));
    return second.height > 0 && second.top != first.top;
  }));
  EXPECT_NEAR(second.top, first.top + first.height, 2) << "the selection moved more or less than one row";

  keys({"Return"});
  ASSERT_TRUE(gone(list));
  EXPECT_GT(paintedMean(editor), 128);
  ASSERT_TRUE(focused(editor));
  // The person is in the editor once the personal number is shown selected.
  ASSERT_TRUE(waitUntil([&] { return showsSelection(imageOf(editor)); }));
  // From the personal number through the names and the address to the group.
  keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
  const unsigned long groups = newWindow("^ Изберете група");
  ASSERT_NE(groups, 0u);
  EXPECT_GT(paintedMean(groups), 128);
  ASSERT_TRUE(focused(groups));
  keys({"Escape"});
  ASSERT_TRUE(gone(groups));
  ASSERT_TRUE(focused(editor));
}

TEST_P(Virel32OverDialogs, TheDeleteRefusalOverTheEditorIsPaintedAndAnswered) {
  keys({"Tab", "Tab", "Return"});  // "Изтриване на запис"
  const unsigned long editor = newWindow("^VIREL32  -  Актуализиране на персонала");
  ASSERT_NE(editor, 0u);
  const unsigned long list = newWindow("^Изберете лице");
  ASSERT_NE(list, 0u);
  EXPECT_GT(paintedMean(list), 128);
  ASSERT_TRUE(focused(list));
  // The first person is confirmed by salary formation: the refusal.
  keys({"Return"});
  const unsigned long refusal = newWindow("^VIREL32  -  Актуализиране на персонала", {editor});
  ASSERT_NE(refusal, 0u);
  EXPECT_GT(paintedMean(refusal), 128);
  ASSERT_TRUE(focused(refusal));
  keys({"Return"});
  EXPECT_TRUE(gone(refusal));
}

INSTANTIATE_TEST_SUITE_P(WindowManager, Virel32OverDialogs, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Openbox") : std::string("BareServer");
                         });

}  // namespace
}  // namespace virel32_test
