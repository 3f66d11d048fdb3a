// The whole calculator program run in-process against the scripted kit: its
// window, the four ways of pressing its keys, the typing field, About and the
// ways it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "key_script.h"
#include "platform/kit/kit.h"
#include "platform/kit/script_view.h"
#include "tools/rudo/commands.h"
#include "tools/rudo/run_rudo.h"

namespace {

using rudo::Key;
using rudo_test::Press;
using rudo_test::shows;

constexpr int kFace = rudo::kFaceDialog;
constexpr int kAbout = rudo::kAboutDialog;
constexpr int kDisplay = rudo::kDisplayField;
constexpr int kTyping = rudo::kTypingField;

// Installs a scripted view for one run of the program and removes it again,
// also when the script fails.
class ScriptedRun {
 public:
  // The view member is already constructed when this body runs, so its address can be handed to
  // the kit. Both settings must be in place before run() starts the program.
  ScriptedRun() {
    setenv("ZUNTA_RESOURCE_DIR", RUDO_RESOURCE_DIR, 1);
    kit::installView(&view);
  }
  // This body runs before the view member is destroyed, so the kit is told to let go of it while
  // it still exists.
  ~ScriptedRun() { kit::installView(nullptr); }
  // A copy's destructor would also remove the installed view, while the original might still need
  // it for its run.
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // Queues a check of the model; the failure text names what was seen.
  void expect(std::string what, std::function<std::string(const kit::Model&)> check) {
    // A check returns an empty string when it passes and a description of what it saw when it
    // fails.
    view.expect(std::move(what), std::move(check));
  }
  // The line is captured by value because the check runs later, inside run(), when this parameter
  // is gone.
  void expectDisplay(std::string line) {
    expect("display", [line](const kit::Model& m) -> std::string {
      const kit::Control* c = m.findControl(kFace, kDisplay);
      if (c && c->text == line) return {};
      return "display is \"" + (c ? c->text : std::string("?")) + "\", not \"" + line + "\"";
    });
  }
  // Ready means two things at once: the focus is on the typing field and the field is empty.
  // Characters left in it would come before the next typed one, and the program acts on the first
  // character only.
  void expectTypingFieldReady() {
    expect("typing field", [](const kit::Model& m) -> std::string {
      const kit::Dialog* face = m.dialog(kFace);
      const kit::Control* c = m.findControl(kFace, kTyping);
      if (!face || !c) return "no face or typing field";
      if (face->focus != kTyping) return "focus is on " + std::to_string(face->focus);
      if (!c->text.empty()) return "typing field holds \"" + c->text + "\"";
      return {};
    });
  }
  // Never fails by itself; it only copies the display out for the caller to compare after the run.
  // The string is captured by reference and must therefore outlive run().
  void capture(std::string& display) {
    expect("capture", [&display](const kit::Model& m) {
      display = m.findControl(kFace, kDisplay)->text;
      return std::string();
    });
  }

  // Queue every step first, including the one that ends the program, because this returns only
  // with the program's exit code.
  int run() { return rudo::runRudo(); }

  kit::ScriptView view;
};

// Command numbers written out here, apart from the program's own table, so
// that a wrong number on either side shows.
int commandOf(Key key) {
  const int k = static_cast<int>(key);
  // Relies on the digit keys being the first ten values of Key, in order from 0: Digit5 gives
  // 40011 + 5 = 40016, the button labelled "5" in the label table below.
  if (k <= static_cast<int>(Key::Digit9)) return 40011 + k;
  switch (key) {
    case Key::Point: return 40030;
    case Key::Equals: return 40031;
    case Key::Plus: return 40032;
    case Key::Minus: return 40033;
    case Key::Times: return 40034;
    case Key::Divide: return 40035;
    case Key::Percent: return 40036;
    case Key::Backspace: return 40037;
    case Key::ClearEntry: return 40038;
    case Key::ClearAll: return 40039;
    case Key::MemoryPlus: return 40040;
    case Key::MemoryMinus: return 40041;
    case Key::MemoryClear: return 40042;
    case Key::MemoryRecall: return 40043;
    default: return 0;
  }
}

// The same table of key sequences goes through each of these routes, so a key wired wrongly on one
// of them shows as a failure of that route's test alone.
enum class Route { Buttons, Menu, Keyboard, Keypad };

const char* routeName(Route route) {
  switch (route) {
    case Route::Buttons: return "buttons";
    case Route::Menu: return "menu";
    case Route::Keyboard: return "keyboard";
    case Route::Keypad: return "keypad";
  }
  return "?";
}

// The keyboard types + - * / = . as characters into the typing field and
// presses the other keys; the keypad uses its own keys and Enter. The memory
// keys have no key of their own.
void queuePress(kit::ScriptView& view, Route route, const Press& press) {
  // A copy press carries Digit0 as a mere filler, so this branch must return before the key is
  // read; otherwise a 0 would be pressed as well.
  if (press.copy) {
    if (route == Route::Buttons)
      view.button(rudo::kCopyCommand);
    else if (route == Route::Menu)
      view.menu(rudo::kCopyCommand);
    else
      view.key("Ctrl+C");
    return;
  }
  const Key key = press.key;
  const int k = static_cast<int>(key);
  if (route == Route::Buttons) {
    view.button(commandOf(key));
    return;
  }
  if (route == Route::Menu) {
    view.menu(commandOf(key));
    return;
  }
  // Digits go in as key presses on both remaining routes, never as typed text, which the program
  // ignores for digits. A 7 becomes "7" on the keyboard and "Num7" on the keypad.
  if (k <= static_cast<int>(Key::Digit9)) {
    view.key((route == Route::Keypad ? "Num" : "") + std::to_string(k));
    return;
  }
  const bool keypad = route == Route::Keypad;
  switch (key) {
    case Key::Point: keypad ? view.key("NumDecimal") : view.type(kTyping, "."); break;
    case Key::Equals: keypad ? view.key("Enter") : view.type(kTyping, "="); break;
    case Key::Plus: keypad ? view.key("NumPlus") : view.type(kTyping, "+"); break;
    case Key::Minus: keypad ? view.key("NumMinus") : view.type(kTyping, "-"); break;
    case Key::Times: keypad ? view.key("NumMultiply") : view.type(kTyping, "*"); break;
    case Key::Divide: keypad ? view.key("NumDivide") : view.type(kTyping, "/"); break;
    // From here to ClearAll both routes send the same key, as these have no separate keypad form.
    case Key::Percent: view.key("Shift+5"); break;
    case Key::Backspace: view.key("Backspace"); break;
    case Key::ClearEntry: view.key("E"); break;
    case Key::ClearAll: view.key("c"); break;
    // The memory keys arrive here. The keypad route sends them through the menu and the keyboard
    // route through the buttons, so the table's memory cases can run on these routes too.
    default: keypad ? view.menu(commandOf(key)) : view.button(commandOf(key)); break;
  }
}

// Runs the whole table over one route, with a new program run for each case so that no memory or
// pending operator carries over. The display is captured before the close step, while the window
// still exists, and compared after the run. For "25 COPY" on the keypad the queue is Num2, Num5,
// Ctrl+C, capture, close.
void checkDisplayTable(Route route) {
  for (const rudo_test::DisplayCase& c : rudo_test::displayCases()) {
    SCOPED_TRACE(std::string(routeName(route)) + ": " + c.keys);
    ScriptedRun run;
    for (const Press& press : rudo_test::parseKeys(c.keys)) queuePress(run.view, route, press);
    std::string shown;
    run.capture(shown);
    run.view.close();
    // A failed assertion leaves this function, so a run that ends badly also skips the rest of the
    // table for this route.
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(shown, c.display);
    if (c.clipboard) {
      EXPECT_EQ(run.view.clipboardGet(), *c.clipboard);
    }
  }
}

TEST(RudoProgram, DisplayTableThroughTheButtons) { checkDisplayTable(Route::Buttons); }
TEST(RudoProgram, DisplayTableThroughTheMenu) { checkDisplayTable(Route::Menu); }
TEST(RudoProgram, DisplayTableThroughTheKeyboard) { checkDisplayTable(Route::Keyboard); }
TEST(RudoProgram, DisplayTableThroughTheKeypad) { checkDisplayTable(Route::Keypad); }

TEST(RudoProgram, WindowStandsAtThreeQuartersOfTheScreenWidth) {
  ScriptedRun run;
  // The screen size has to be set before the run, since the window is placed from it: three
  // quarters of 1600 is 1200.
  run.view.setScreen(1600, 1200);
  run.expect("window", [](const kit::Model& m) -> std::string {
    const kit::MainWindow& w = m.mainWindow();
    if (!w.open) return "no main window";
    if (w.title != "Zunta Calculator 2") return "title " + w.title;
    if (w.x != 1200 || w.y != 8) return "window at " + std::to_string(w.x) + "," + std::to_string(w.y);
    if (w.menu != 30001 || w.accelerators != 30001 || w.dialog != kFace)
      return "menu, keys or face not 30001, 30001, 102";
    return {};
  });
  run.expectDisplay(shows("0.00000"));
  run.expectTypingFieldReady();
  run.view.close();
  EXPECT_EQ(run.run(), 0);
}

TEST(RudoProgram, EndsOnOffExitEscAndTheCloseBox) {
  // Button 2 is the one labelled "Off" on the face. No close step follows any of these, so each
  // has to end the program on its own.
  const std::function<void(kit::ScriptView&)> ways[] = {
      [](kit::ScriptView& v) { v.button(2); },
      [](kit::ScriptView& v) { v.menu(rudo::kExitCommand); },
      [](kit::ScriptView& v) { v.key("Esc"); },
      [](kit::ScriptView& v) { v.close(); },
  };
  for (const auto& end : ways) {
    ScriptedRun run;
    run.view.button(commandOf(Key::Digit5));
    end(run.view);
    EXPECT_EQ(run.run(), 0);
    // Nothing may be left in the queue: the program must have ended at the last step and not
    // before it.
    EXPECT_EQ(run.view.remaining(), 0u);
    EXPECT_FALSE(kit::model().mainWindow().open);
  }
}

TEST(RudoProgram, TypedCharactersActByTheirFirstCharacterAndTheFieldIsEmptied) {
  ScriptedRun run;
  run.view.key("7");
  run.view.type(kTyping, "+");
  run.expectTypingFieldReady();
  run.view.type(kTyping, "x+");  // only the first character counts
  run.view.type(kTyping, "5");   // digits come as keys, not as text
  // Still 7 proves that both texts were ignored: a second plus would have shown 14, and an
  // accepted digit 5.00000.
  run.expectDisplay(shows("7.00000"));
  run.expectTypingFieldReady();
  // The times replaces the pending plus and, with no new operand, uses the 7 again: 7 * 7 = 49.
  // The 3 behind it is dropped, so the 2 pressed next is the whole operand and "=" gives 49 * 2 =
  // 98.
  run.view.type(kTyping, "*3");
  run.expectDisplay(shows("49.00000"));
  run.view.key("2");
  run.view.type(kTyping, "=");
  run.expectDisplay(shows("98.00000"));
  run.expectTypingFieldReady();
  run.view.close();
  EXPECT_EQ(run.run(), 0);
}

TEST(RudoProgram, TheTypingFieldTakesTheFocusBack) {
  ScriptedRun run;
  // Focus is moved in three ways: straight to a button, with Tab, and by pressing a button. Only
  // the last may enter a digit; had the first two pressed the key as well, the display would not
  // end at 2.50000.
  run.view.focus(commandOf(Key::Digit2));
  run.expectTypingFieldReady();
  run.view.key("Tab");
  run.expectTypingFieldReady();
  run.view.button(commandOf(Key::Digit2));
  run.expectTypingFieldReady();
  run.view.type(kTyping, ".");
  run.view.key("5");
  run.expectDisplay("         2.50000  ");
  run.view.close();
  EXPECT_EQ(run.run(), 0);
}

TEST(RudoProgram, DeleteIsThePointAndInsertTheMinus) {
  ScriptedRun run;
  // Reads as 9 - 1.5 =, with Enter as the equals key, and so gives 7.5.
  for (const char* key : {"9", "Insert", "1", "Delete", "5", "Enter"}) run.view.key(key);
  run.expectDisplay(shows("7.50000"));
  run.view.close();
  EXPECT_EQ(run.run(), 0);
}

TEST(RudoProgram, AboutBoxStandsAtTheRightAndHandsBackTheFace) {
  ScriptedRun run;
  run.view.setScreen(1600, 1200);
  run.view.key("4");
  run.view.menu(rudo::kAboutCommand);
  run.expect("About in front", [](const kit::Model& m) -> std::string {
    const kit::Dialog* about = m.dialog(kAbout);
    if (m.activeDialog() != kAbout || !about) return "About is not in front";
    if (about->title != "About") return "title " + about->title;
    if (about->x != 1100 || about->y != 96)
      return "About at " + std::to_string(about->x) + "," + std::to_string(about->y);
    return {};
  });
  // Button 1 closes the box the menu opened; F1 then opens it again so that Esc can be tried on it
  // too.
  run.view.button(1);
  run.view.key("F1");
  run.view.key("Esc");  // closes About, not the calculator
  run.expect("face in front", [](const kit::Model& m) -> std::string {
    return m.activeDialog() == kFace ? std::string() : "dialog " + std::to_string(m.activeDialog());
  });
  // The 4 was typed before About opened. Getting 42 shows that the entry survived both boxes and
  // that keys reach the calculator again.
  run.view.key("2");
  run.expectDisplay(shows("42.00000"));
  run.expectTypingFieldReady();
  run.view.close();
  EXPECT_EQ(run.run(), 0);
}

TEST(RudoProgram, FaceHoldsTheKeysWithTheirLabels) {
  // This test reads the resource file itself and runs no program, so it sets the folder without a
  // ScriptedRun.
  setenv("ZUNTA_RESOURCE_DIR", RUDO_RESOURCE_DIR, 1);
  kit::Resources resources;
  kit::ResourceError error;
  ASSERT_TRUE(kit::loadResourceFile(kit::resourcePath("rudo"), resources, error)) << error.text();
  const kit::DialogDef* face = resources.dialog(kFace);
  ASSERT_NE(face, nullptr);
  struct Label {
    int id;
    const char* text;
  };
  const Label labels[] = {
      {40011, "0"},  {40012, "1"},  {40013, "2"},  {40014, "3"},    {40015, "4"}, {40016, "5"}, {40017, "6"},
      {40018, "7"},  {40019, "8"},  {40020, "9"},  {40030, "."},    {40031, "="}, {40032, "+"}, {40033, "-"},
      {40034, "*"},  {40035, "/"},  {40036, "%"},  {40037, "<-"},   {40038, "E"}, {40039, "C"}, {40040, "M+"},
      {40041, "M-"}, {40042, "Mc"}, {40043, "Mr"}, {40004, "COPY"}, {2, "Off"},
  };
  // Returns a pointer into the face's own list, valid as long as resources lives, or null if no
  // control has the id. The loop must go by reference, or the pointer would lead to a dead copy.
  auto find = [&](int id) -> const kit::ControlDef* {
    for (const kit::ControlDef& c : face->controls)
      if (c.id == id) return &c;
    return nullptr;
  };
  for (const Label& l : labels) {
    const kit::ControlDef* c = find(l.id);
    ASSERT_NE(c, nullptr) << l.id;
    EXPECT_EQ(c->kind, kit::ControlKind::PushButton) << l.id;
    EXPECT_EQ(c->text, l.text) << l.id;
  }
  const kit::ControlDef* display = find(kDisplay);
  ASSERT_NE(display, nullptr);
  // Compares the whole state, so any further flag on the display would fail here too.
  EXPECT_EQ(display->state, kit::ReadOnly);
  const kit::ControlDef* typing = find(kTyping);
  ASSERT_NE(typing, nullptr);
  EXPECT_EQ(typing->kind, kit::ControlKind::Edit);
  // The field passes if it lies wholly to the left, right, above or below the face; touching the
  // edge is allowed. With a width of 20, x = -20 passes on the left and x = -19 does not.
  EXPECT_TRUE(typing->x + typing->width <= 0 || typing->x >= face->width || typing->y + typing->height <= 0 ||
              typing->y >= face->height)
      << "the typing field must lie outside the face";
}

}  // namespace
