// The main program on an X server with a window manager (Xvfb 1280 x 1024
// and openbox), driven by real input: buttons pressed and held before they
// are let go, keys, and what the windows show. Declaration 6, wider than the
// screen in its own units, opens inside it and its buttons act on a held
// click; the boxes and questions opened over the dialog windows are painted.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "main/virel32/declarations/declaration6.h"
#include "platform/kit_qt/qt_view.h"
#include "platform/os/process.h"
#include "support/in_folder.h"
#include "support/x_display.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

const std::string kXdotool = "/usr/bin/xdotool";
constexpr auto kPatience = std::chrono::seconds(20);

// Polls `done` until it holds or the patience runs out.
bool waitUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::vector<unsigned long> visibleWindows(const std::string& title) {
  std::istringstream ids(testing_support::commandOutput(kXdotool, {"search", "--onlyvisible", "--name", title}));
  std::vector<unsigned long> out;
  for (std::string id; std::getline(ids, id);)
    if (!id.empty()) out.push_back(std::stoul(id));
  return out;
}

// A window of that title other than those named, once mapped; 0 when none.
unsigned long newWindow(const std::string& title, const std::vector<unsigned long>& besides = {}) {
  unsigned long found = 0;
  waitUntil([&] {
    for (unsigned long id : visibleWindows(title))
      if (std::find(besides.begin(), besides.end(), id) == besides.end()) found = id;
    return found != 0;
  });
  return found;
}

bool gone(unsigned long id) {
  return waitUntil([&] {
    for (unsigned long shown : visibleWindows("."))
      if (shown == id) return false;
    return true;
  });
}

// The window has the keyboard: keys typed now reach it (the window manager
// gives it the focus in its own time).
bool focused(unsigned long id) {
  return waitUntil([&] {
    const std::string focus = testing_support::commandOutput(kXdotool, {"getwindowfocus"});
    return !focus.empty() && std::stoul(focus) == id;
  });
}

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

void key(const std::string& name) { testing_support::commandOutput(kXdotool, {"key", "--delay", "100", name}); }
void keys(const std::vector<std::string>& names) {
  for (const std::string& name : names) key(name);
}

// A press held for 300 ms before it is let go, in the window's own pixels.
void heldClick(unsigned long id, int x, int y) {
  testing_support::commandOutput(kXdotool, {"mousemove", "--sync", "--window", std::to_string(id), std::to_string(x),
                                            std::to_string(y), "mousedown", "1", "sleep", "0.3", "mouseup", "1"});
}

// The share of a window's pixels that are not black: it waits for more than
// half of them to be painted.
bool painted(unsigned long id) {
  kit::ensureQtApplication();
  return waitUntil([&] {
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(id)).toImage();
    if (image.isNull()) return false;
    long long lit = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) lit += qGray(image.pixel(x, y)) > 16 ? 1 : 0;
    return lit * 2 > static_cast<long long>(image.width()) * image.height();
  });
}

class Virel32Clicks : public Virel32Test {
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
    key("Escape");
    const unsigned long main = newWindow("^Virel32 - ");
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(focused(main));
  }
  void TearDown() override {
    if (main_ > 0) os::terminateChild(main_);
  }

  testing_support::XDisplay display;
  int main_ = -1;
};

TEST_F(Virel32Clicks, DeclarationSixFitsTheScreenAndItsButtonsActOnAHeldClick) {
  addStandIn("KWY.EXE");
  // The fourth button of the face opens the data-entry panel; its sixth
  // button is declaration 6.
  keys({"Tab", "Tab", "Tab", "Return"});
  const unsigned long panel = newWindow("^Въвеждане на данни");
  ASSERT_NE(panel, 0u);
  ASSERT_TRUE(focused(panel));
  keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Return"});
  const unsigned long declaration = newWindow("Д Е К Л А Р А Ц И Я 6");
  ASSERT_NE(declaration, 0u);
  EXPECT_TRUE(painted(declaration));
  const Geometry g = geometryOf(declaration);
  EXPECT_GE(g.x, 0);
  EXPECT_GE(g.y, 0);
  EXPECT_LE(g.x + g.width, 1280) << "the window reaches past the screen's right edge";
  EXPECT_LE(g.y + g.height, 1024);

  // "Запис на файл с Декларация 6" and "И з х о д", where the dialog puts
  // them (Courier New 12: 2.5 pixels a unit across, 2.25 down).
  heldClick(declaration, 750, 527);
  EXPECT_TRUE(waitUntil([&] { return std::filesystem::exists(data(virel32::kDeclaration6File)); }));
  const unsigned long question = newWindow("Имам  питане");
  ASSERT_NE(question, 0u);
  EXPECT_TRUE(painted(question));
  ASSERT_TRUE(focused(question));
  key("Escape");  // no copy
  ASSERT_TRUE(gone(question));
  heldClick(declaration, 1225, 527);
  EXPECT_TRUE(gone(declaration));
}

TEST_F(Virel32Clicks, BoxesAndQuestionsOverThePersonnelEditorArePainted) {
  // The third button of the face opens the personnel panel; its first
  // button adds a person.
  keys({"Tab", "Tab", "Return"});
  const unsigned long panel = newWindow("^Актуализиране на персонала");
  ASSERT_NE(panel, 0u);
  ASSERT_TRUE(focused(panel));
  key("Return");
  const unsigned long editor = newWindow("^VIREL32  -  Актуализиране на персонала");
  ASSERT_NE(editor, 0u);
  EXPECT_TRUE(painted(editor));
  heldClick(editor, 586, 386);  // "З а п и с" with nothing filled in
  const unsigned long refusal = newWindow("^VIREL32  -  Актуализиране на персонала", {editor});
  ASSERT_NE(refusal, 0u);
  EXPECT_TRUE(painted(refusal));
  ASSERT_TRUE(focused(refusal));
  key("Return");
  ASSERT_TRUE(gone(refusal));

  // Something typed, then Esc: the question, painted; "Отказ" stays.
  heldClick(editor, 180, 80);  // the first name
  ASSERT_TRUE(focused(editor));
  keys({"P", "Escape"});
  const unsigned long question = newWindow("^VIREL32  -  Актуализиране на персонала", {editor});
  ASSERT_NE(question, 0u);
  EXPECT_TRUE(painted(question));
  ASSERT_TRUE(focused(question));
  key("Escape");
  ASSERT_TRUE(gone(question));
  EXPECT_EQ(visibleWindows("^VIREL32  -  Актуализиране на персонала"), std::vector<unsigned long>{editor});
  // Esc again, and "Не" (after "Да") drops the person.
  ASSERT_TRUE(focused(editor));
  key("Escape");
  const unsigned long again = newWindow("^VIREL32  -  Актуализиране на персонала", {editor});
  ASSERT_NE(again, 0u);
  ASSERT_TRUE(focused(again));
  keys({"Tab", "space"});
  EXPECT_TRUE(gone(editor));
}

}  // namespace
}  // namespace virel32_test
