// The main program on an X server with a window manager (Xvfb 1280 x 1024
// and openbox), driven by real input: buttons pressed and held before they
// are let go, keys, and what the windows show. Declaration 6, wider than the
// screen in its own units, opens inside it and its buttons act on a held
// click; at a larger scale it opens on its top left corner; the boxes and
// questions opened over the dialog windows are painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <QImage>

#include "main/virel32/declarations/declaration6.h"
#include "platform/kit_qt/qt_view.h"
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
using testing_support::waitUntil;

const std::string kXdotool = "/usr/bin/xdotool";

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

Geometry geometryOf(unsigned long id) {
  std::istringstream lines(
      testing_support::commandOutput(kXdotool, {"getwindowgeometry", "--shell", std::to_string(id)}));
  Geometry g;
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = line.substr(0, eq);
    const int value = std::stoi(line.substr(eq + 1));
    if (name == "X") g.x = value;
    if (name == "Y") g.y = value;
    if (name == "WIDTH") g.width = value;
    if (name == "HEIGHT") g.height = value;
  }
  return g;
}

class Virel32Clicks : public Virel32OnDisplay {
 protected:
  void SetUp() override {
    Virel32OnDisplay::SetUp();
    if (!setUpDone()) return;
    ASSERT_NO_FATAL_FAILURE(startMainProgram());
    const unsigned long welcome = display.waitForWindow("^Welcome to Zunta");
    ASSERT_NE(welcome, 0u);
    ASSERT_TRUE(display.pressKeys(welcome, {"Escape"}));
    mainWindow = display.waitForWindow("^Virel32 - ");
    ASSERT_NE(mainWindow, 0u);
  }

  // The fourth button of the face opens the data-entry panel; its sixth
  // button is declaration 6. Its window, once painted; 0 when it did not come.
  unsigned long openDeclarationSix() const {
    if (!display.pressKeys(mainWindow, {"Tab", "Tab", "Tab", "Return"})) return 0;
    const unsigned long panel = display.waitForWindow("^Въвеждане на данни");
    if (!display.pressKeys(panel, {"Tab", "Tab", "Tab", "Tab", "Tab", "Return"})) return 0;
    const unsigned long declaration = display.waitForWindow("Д Е К Л А Р А Ц И Я 6");
    return declaration != 0 && waitForPainted(declaration) ? declaration : 0;
  }

  // The window is no longer mapped.
  bool gone(unsigned long id) const {
    return waitUntil([&] {
      const std::vector<unsigned long> shown = display.windows(".");
      return std::find(shown.begin(), shown.end(), id) == shown.end();
    });
  }

  unsigned long mainWindow = 0;
};

TEST_F(Virel32Clicks, DeclarationSixFitsTheScreenAndItsButtonsActOnAHeldClick) {
  addStandIn("KWY.EXE");
  const unsigned long declaration = openDeclarationSix();
  ASSERT_NE(declaration, 0u);
  const Geometry g = geometryOf(declaration);
  EXPECT_GE(g.x, 0);
  EXPECT_GE(g.y, 0);
  EXPECT_LE(g.x + g.width, 1280) << "the window reaches past the screen's right edge";
  EXPECT_LE(g.y + g.height, 1024);

  // "Запис на файл с Декларация 6" and "И з х о д", where the dialog puts
  // them (Courier New 12: 2.5 pixels a unit across, 2.25 down).
  ASSERT_TRUE(display.heldClick(declaration, 750, 527));
  EXPECT_TRUE(waitUntil([&] { return std::filesystem::exists(data(virel32::kDeclaration6File)); }));
  const unsigned long question = display.waitForWindow("Имам  питане");
  ASSERT_NE(question, 0u);
  EXPECT_TRUE(waitForPainted(question));
  ASSERT_TRUE(display.pressKeys(question, {"Escape"}));  // no copy
  ASSERT_TRUE(gone(question));
  ASSERT_TRUE(display.heldClick(declaration, 1225, 527));
  EXPECT_TRUE(gone(declaration));
}

// The pixels of the window's image close to the colour `rgb`.
int pixelsOf(const QImage& image, QRgb rgb) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += std::abs(qRed(p) - qRed(rgb)) + std::abs(qGreen(p) - qGreen(rgb)) + std::abs(qBlue(p) - qBlue(rgb)) < 24;
    }
  return n;
}

// The programs at one and a half times their size (QT_SCALE_FACTOR); the
// test reads the screen at its own size.
class Virel32AtLargerScale : public Virel32Clicks {
 protected:
  void SetUp() override {
    if (!display.available()) GTEST_SKIP() << display.reason();
    kit::ensureQtApplication();
    ScopedEnv scale("QT_SCALE_FACTOR", "1.5");
    Virel32Clicks::SetUp();
  }
};

// Declaration 6 is wider than the screen: it opens on its top left corner,
// the heading and the row labels in view (the fields lie beyond, the one with
// the focus too); the first key typed brings that field into view.
TEST_F(Virel32AtLargerScale, DeclarationSixOpensOnItsTopLeftCorner) {
  const QRgb heading = qRgb(0, 0, 128), field = qRgb(155, 225, 240);
  const unsigned long declaration = openDeclarationSix();
  ASSERT_NE(declaration, 0u);
  EXPECT_TRUE(waitUntil([&] { return pixelsOf(testing_support::shownImage(declaration), heading) > 100; }))
      << "the heading at the top left is out of view";
  EXPECT_EQ(pixelsOf(testing_support::shownImage(declaration), field), 0);

  ASSERT_TRUE(display.waitForFocus(declaration));
  ASSERT_TRUE(display.holdKeys({"7"}));
  EXPECT_TRUE(waitUntil([&] { return pixelsOf(testing_support::shownImage(declaration), field) > 1000; }))
      << "the field typed in is out of view";
}

TEST_F(Virel32Clicks, BoxesAndQuestionsOverThePersonnelEditorArePainted) {
  const std::string editorTitle = "^VIREL32  -  Актуализиране на персонала";
  // The third button of the face opens the personnel panel; its first
  // button adds a person.
  ASSERT_TRUE(display.pressKeys(mainWindow, {"Tab", "Tab", "Return"}));
  const unsigned long panel = display.waitForWindow("^Актуализиране на персонала");
  ASSERT_NE(panel, 0u);
  ASSERT_TRUE(display.pressKeys(panel, {"Return"}));
  const unsigned long editor = display.waitForWindow(editorTitle);
  ASSERT_NE(editor, 0u);
  EXPECT_TRUE(waitForPainted(editor));
  ASSERT_TRUE(display.heldClick(editor, 586, 386));  // "З а п и с" with nothing filled in
  const unsigned long refusal = display.waitForWindow(editorTitle, {editor});
  ASSERT_NE(refusal, 0u);
  EXPECT_TRUE(waitForPainted(refusal));
  ASSERT_TRUE(display.pressKeys(refusal, {"Return"}));
  ASSERT_TRUE(gone(refusal));

  // Something typed, then Esc: the question, painted; "Отказ" stays.
  ASSERT_TRUE(display.heldClick(editor, 180, 80));  // the first name
  ASSERT_TRUE(display.pressKeys(editor, {"P", "Escape"}));
  const unsigned long question = display.waitForWindow(editorTitle, {editor});
  ASSERT_NE(question, 0u);
  EXPECT_TRUE(waitForPainted(question));
  ASSERT_TRUE(display.pressKeys(question, {"Escape"}));
  ASSERT_TRUE(gone(question));
  EXPECT_EQ(display.windows(editorTitle), std::vector<unsigned long>{editor});
  // Esc again, and "Не" (after "Да") drops the person.
  ASSERT_TRUE(display.pressKeys(editor, {"Escape"}));
  const unsigned long again = display.waitForWindow(editorTitle, {editor});
  ASSERT_NE(again, 0u);
  ASSERT_TRUE(display.pressKeys(again, {"Tab", "space"}));
  EXPECT_TRUE(gone(editor));
}

}  // namespace
}  // namespace virel32_test
