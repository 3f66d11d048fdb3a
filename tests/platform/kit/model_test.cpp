#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/os/cp1251.h"

using namespace cp1251::literals;

namespace kit {
namespace {

// Opens the salary form as the main window, as a work program does.
void openSalaryWindow() {
  ASSERT_EQ(windowOpen({"VIREL32 - Формиране на заплати"_cp, 58001, 58050}), 0);
  enableEvent(FieldChanged);
  dialogSetField(58294);
}

struct Seen {
  int type, value1, value2;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{" << s.type << ", " << s.value1 << ", " << s.value2 << "}";
}
Seen next() {
  const Event e = waitEvent();
  return {e.type, e.value1, e.value2};
}

TEST_F(KitTest, FieldChangedCarriesTheFieldLeftAndTheFieldEntered) {
  openSalaryWindow();
  view.type(58295, "12"_cp).focus(58296).key("Tab").key("Shift+Tab");
  EXPECT_EQ(next(), (Seen{FieldChanged, 58294, 58295}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58295, 58296}));
  // Tab skips the disabled 58297 and the hidden-by-nothing label; buttons take the focus.
  EXPECT_EQ(next(), (Seen{FieldChanged, 58296, 8}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 8, 58296}));
  EXPECT_EQ(dialogGetString(58295), "12");
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(KitTest, TabGoesRoundTheControlsTheWindowShows) {
  // After F2 the OK and Cancel buttons, placed outside the window, are
  // passed over: Tab comes back to the first field.
  openSalaryWindow();
  view.focus(58072).key("Tab").key("Shift+Tab");
  EXPECT_EQ(next(), (Seen{FieldChanged, 58294, 58072}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58072, 58294}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58294, 58072}));
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(KitTest, TheProgramMovingTheFocusProducesNoEvent) {
  openSalaryWindow();
  dialogSetField(58295);
  view.key("Enter");
  EXPECT_EQ(next(), (Seen{PushButton, 1, 58295}));  // and no FieldChanged before it
  EXPECT_EQ(dialogGetField(), 58295);
}

TEST_F(KitTest, FieldChangesComeOnlyOnceEnabled) {
  ASSERT_EQ(windowOpen({"w", 58001, 58050}), 0);
  view.focus(58295).button(8);
  EXPECT_EQ(next(), (Seen{PushButton, 8, 58295}));
}

TEST_F(KitTest, EnterAndEscReachButtonsOneAndTwo) {
  // Buttons 1 and 2 of the salary form lie outside the visible part; Enter
  // and Esc still reach them, with the field that has the focus.
  openSalaryWindow();
  view.key("Enter").key("Esc");
  EXPECT_EQ(next(), (Seen{PushButton, 1, 58294}));
  EXPECT_EQ(next(), (Seen{PushButton, 2, 58294}));

  // In the main panel Enter presses the default button, or the button that
  // has the focus.
  ASSERT_EQ(windowOpen({"Virel32", 0, 101}), 0);
  dialogSetField(110);
  view.key("Enter").focus(2).key("Enter");
  EXPECT_EQ(next(), (Seen{PushButton, 53051, 110}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 110, 2}));
  EXPECT_EQ(next(), (Seen{PushButton, 2, 2}));
}

TEST_F(KitTest, CloseBoxOfTheMainWindowAsksToEndAndThatOfADialogIsCancel) {
  openSalaryWindow();
  view.close();
  EXPECT_EQ(next().type, CloseRequest);

  ASSERT_EQ(dialogLoad(51020), 0);
  dialogShow(kDefaultPosition, kDefaultPosition, 0, ShowMode::SemiModeless);
  view.close();
  EXPECT_EQ(next(), (Seen{PushButton, 2, 52200}));
  EXPECT_EQ(dialogExitButton(), 2);
}

TEST_F(KitTest, ModalDialogRunsUntilOneOfItsButtonsAndHidesAgain) {
  openSalaryWindow();
  ASSERT_EQ(dialogLoad(51020), 0);
  dialogPutMenu(52200, {" Януари"_cp, " Февруари"_cp, " Март"_cp}, 1);
  // A timer tick and a list choice while the dialog is up do not end it.
  timerSet(2, 1500);
  enableEvent(TimerExpired);
  view.timer(2).select(52200, 3).key("Enter");
  EXPECT_EQ(dialogShow(kCentred, kDefaultPosition, 52200, ShowMode::Modal), 1);
  EXPECT_EQ(dialogExitButton(), 1);
  EXPECT_EQ(dialogGetMenu(52200), 3);
  EXPECT_EQ(dialogGetString(52200), std::string(" Март"_cp));
  EXPECT_FALSE(model().dialog(51020)->shown);
  EXPECT_EQ(model().activeDialog(), 58050);

  view.key("Esc");
  EXPECT_EQ(dialogShow(kDefaultPosition, kDefaultPosition, 0, ShowMode::Modal), 2);
}

TEST_F(KitTest, PasswordFieldKeepsSixLowerCaseLetters) {
  ASSERT_EQ(dialogLoad(51060), 0);
  dialogSize(248, 42);
  dialogShow(kDefaultPosition, kDefaultPosition, 52263, ShowMode::SemiModeless);
  view.type(52263, "SeCrEtXYZ"_cp).type(52263, "ПАРОЛА"_cp).key("Enter");
  EXPECT_EQ(next(), (Seen{PushButton, 1, 52263}));
  EXPECT_EQ(dialogGetString(52263), std::string("парола"_cp));
  EXPECT_EQ(model().dialog(51060)->height, 42);
}

TEST_F(KitTest, OneInstancePerDialogNumber) {
  ASSERT_EQ(dialogLoad(51020), 0);
  dialogPutMenu(52200, {"a", "b"}, 2);
  dialogTitle("Изберете МЕСЕЦ"_cp);
  ASSERT_EQ(dialogLoad(58050), 0);
  ASSERT_EQ(dialogLoad(51020), 0);  // loaded already: same state
  EXPECT_EQ(dialogGetMenu(52200), 2);
  EXPECT_EQ(model().dialog(51020)->title, std::string("Изберете МЕСЕЦ"_cp));
  dialogUnload();
  ASSERT_EQ(dialogLoad(51020), 0);  // afresh from the resources
  EXPECT_EQ(dialogGetMenu(52200), 0);
  EXPECT_EQ(model().dialog(51020)->title, "Choose");
  EXPECT_EQ(dialogLoad(4711), 1);
}

TEST_F(KitTest, PostedEventsComeBackInOrderBeforeTheUser) {
  openSalaryWindow();
  view.button(8);
  postEvent(MenuSelect, 53021);
  postEvent(PushButton, 58132, 58294);
  postEvent(TabChanged, 58051, 58052);
  EXPECT_EQ(next(), (Seen{MenuSelect, 53021, 0}));
  EXPECT_EQ(next(), (Seen{PushButton, 58132, 58294}));
  EXPECT_EQ(next(), (Seen{TabChanged, 58051, 58052}));
  EXPECT_EQ(next(), (Seen{PushButton, 8, 58294}));
}

TEST_F(KitTest, AcceleratorsGiveMenuCommandsUnlessTheItemIsGrayed) {
  openSalaryWindow();
  menuSetState(58014, 0);
  view.key("F4").key("F7").key("ctrl+e").menu(58002);
  EXPECT_EQ(next(), (Seen{MenuSelect, 58017, 0}));
  EXPECT_EQ(next(), (Seen{MenuSelect, 58002, 0}));
  EXPECT_EQ(next(), (Seen{MenuSelect, 58002, 0}));

  view.menu(58014);  // a grayed item cannot be chosen
  try {
    waitEvent();
    FAIL() << "a grayed menu item was chosen";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("menu item 58014 is grayed"), std::string::npos) << e.what();
  }
}

TEST_F(KitTest, MenuIsOutOfReachWhileADialogIsInFront) {
  openSalaryWindow();
  ASSERT_EQ(dialogLoad(51020), 0);
  dialogShow(kDefaultPosition, kDefaultPosition, 0, ShowMode::SemiModeless);
  view.key("F7").menu(58017);
  EXPECT_THROW(waitEvent(), ScriptError);  // F7 does nothing, the menu cannot be reached
}

TEST_F(KitTest, UserCannotUseDisabledHiddenOrReadOnlyFields) {
  struct Case {
    std::function<void(ScriptView&)> act;
    const char* reason;
  };
  const Case cases[] = {
      {[](ScriptView& v) { v.type(58297, "1"); }, "field 58297 is disabled"},
      {[](ScriptView& v) { v.type(58296, "1"); }, "field 58296 is read-only"},
      {[](ScriptView& v) { v.button(58072); }, "field 58072 is hidden"},
      {[](ScriptView& v) { v.type(4711, "1"); }, "has no field 4711"},
      {[](ScriptView& v) { v.type(8, "1"); }, "no edit field"},
  };
  for (const Case& c : cases) {
    openSalaryWindow();
    dialogFieldState(58072, Hidden);
    c.act(view);
    try {
      waitEvent();
      ADD_FAILURE() << c.reason;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST_F(KitTest, WaitingWithAnEmptyScriptFailsWithTheScreen) {
  openSalaryWindow();
  dialogPutString(56014, "Данните не са записани!"_cp);
  dialogColour(56014, rgb(255, 0, 0));
  statusBarLayout({2000, 4000, 2000, 2000});
  statusBarPut(3, "Фирма ООД"_cp);
  try {
    waitEvent();
    FAIL() << "the program waited with nothing in the script";
  } catch (const ScriptError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("the script holds no more"), std::string::npos);
    EXPECT_NE(text.find("main window \"VIREL32 - Формиране на заплати\""), std::string::npos) << text;
    EXPECT_NE(text.find("label 56014 \"Данните не са записани!\" colour 255,0,0"), std::string::npos) << text;
    EXPECT_NE(text.find("status 3 \"Фирма ООД\""), std::string::npos) << text;
    EXPECT_NE(text.find("> edit 58294"), std::string::npos) << text;  // the focus
    EXPECT_NE(text.find("item 58017 \"Предишен запис\" key \"F7\""), std::string::npos) << text;
  }
}

TEST_F(KitTest, KitCallsOnFieldsTheDialogHasNotFailTheRun) {
  ASSERT_EQ(dialogLoad(58050), 0);
  EXPECT_THROW(dialogPutString(4711, "x"), ScriptError);
  EXPECT_EQ(errorState(), 1);
  clearErrorState();
  EXPECT_EQ(errorState(), 0);
}

TEST_F(KitTest, MessageBoxesReturnTheScriptedAnswer) {
  view.answer(Answer::Yes).answerDefault().answer(Answer::Ok);
  EXPECT_EQ(messageBox("Да го припокрия ли ?"_cp, "Zunta Message"_cp, Buttons::YesNo), Answer::Yes);
  EXPECT_EQ(messageBox("Потвърждавате ли ?"_cp, "Zunta Message"_cp, Buttons::YesNoCancel, Icon::None, 2), Answer::No);
  EXPECT_EQ(messageBox("A Strange Class =     7", "LookGr Error", Buttons::Ok), Answer::Ok);
  ASSERT_EQ(view.messageBoxes().size(), 3u);
  EXPECT_EQ(view.messageBoxes()[0].request.title, "Zunta Message");
  EXPECT_EQ(view.messageBoxes()[1].request.icon, Icon::None);
  EXPECT_EQ(view.messageBoxes()[2].request.text, "A Strange Class =     7");

  view.answer(Answer::Yes);  // an OK box has no Yes
  EXPECT_THROW(messageBox("text", "title", Buttons::Ok), ScriptError);
  EXPECT_THROW(messageBox("nothing queued", "title", Buttons::Ok), ScriptError);
  view.button(1);  // the script expects a button, not a box
  EXPECT_THROW(messageBox("unexpected", "title", Buttons::Ok), ScriptError);
}

TEST_F(KitTest, ListsCombosCheckBoxesRadioButtonsAndGridsReportChangesInPlace) {
  ASSERT_EQ(dialogLoad(58100), 0);
  dialogShow(kCentred, kCentred, 51201, ShowMode::SemiModeless);
  enableEvent(FieldChanged);
  gridPutCell(58110, 1, 1, "ЦКБ"_cp);
  view.select(51201, 2).select(58062, 2).check(58063).check(58131).typeCell(58110, 2, 1, "ba04").gridCell(58110, 1, 3);
  EXPECT_EQ(next(), (Seen{FieldChanged, 51201, 51201}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 51201, 58062}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58062, 58062}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58062, 58063}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58063, 58063}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58063, 58131}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58131, 58131}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58131, 58110}));
  Event cellChange = waitEvent();  // from (1,1) to (2,1)
  EXPECT_EQ(cellChange.column, 1);
  EXPECT_EQ(cellChange.row, 1);
  cellChange = waitEvent();  // the typed cell is the one left
  EXPECT_EQ(cellChange.type, FieldChanged);
  EXPECT_EQ(cellChange.column, 2);
  EXPECT_EQ(cellChange.row, 1);
  EXPECT_EQ(gridGetCell(58110, cellChange.column, cellChange.row), "ba04");
  int column = 0, row = 0;
  gridGetCurrentCell(58110, column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 3);

  // Leaving the grid for another field leaves its current cell too.
  view.typeCell(58110, 1, 3, "ОББ"_cp).focus(51201);
  const Event left = waitEvent();
  EXPECT_EQ((Seen{left.type, left.value1, left.value2}), (Seen{FieldChanged, 58110, 51201}));
  EXPECT_EQ(left.column, 1);
  EXPECT_EQ(left.row, 3);
  EXPECT_EQ(gridGetCell(58110, left.column, left.row), "ОББ"_cp.str());

  EXPECT_EQ(dialogGetMenu(51201), 2);
  EXPECT_EQ(dialogGetString(58062), "method 1");
  EXPECT_TRUE(dialogGetCheckBox(58063));
  EXPECT_TRUE(dialogGetRadioButton(58131));
  EXPECT_FALSE(dialogGetRadioButton(58132));
  dialogPutRadioButton(58132);
  EXPECT_FALSE(dialogGetRadioButton(58131));
  dialogPutProgressBar(1004, 140);
  EXPECT_EQ(model().dialog(58100)->control(1004)->value, 100);
}

TEST_F(KitTest, TabPagesAreDialogsReachedThroughTheirOwner) {
  ASSERT_EQ(windowOpen({"mesk", 58001, 58060}), 0);
  enableEvent(FieldChanged);
  enableEvent(TabChanged);
  dialogPutString(58253, "на втората"_cp);  // a field of the page not shown
  dialogSetField(58201);
  view.type(58202, "7").tab(58053, 58052).type(58253, "x");
  EXPECT_EQ(next(), (Seen{FieldChanged, 58201, 58202}));
  EXPECT_EQ(next(), (Seen{TabChanged, 58051, 58052}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 58202, 58253}));
  EXPECT_EQ(dialogGetTab(58053), 58052);

  dialogTabState(58053, 58051, Disabled);
  view.tab(58053, 58051);
  EXPECT_THROW(waitEvent(), ScriptError);
}

TEST_F(KitTest, TabPassesOverAPageFieldKeptOutOfSight) {
  // 58225 lies below its page's area: Tab goes from the page's last field
  // seen to the button under the tab control.
  ASSERT_EQ(windowOpen({"mesk", 58001, 58060}), 0);
  enableEvent(FieldChanged);
  dialogSetField(58202);
  view.key("Tab").key("Shift+Tab");
  EXPECT_EQ(next(), (Seen{FieldChanged, 58202, 8}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 8, 58202}));
  EXPECT_EQ(view.remaining(), 0u);
}

// A field number on two pages is the field of the page shown, through every
// turn of the page, and a dialog loaded again is the new one.
TEST_F(KitTest, AFieldIsFoundOnThePageShownAfterEveryTurnAndLoad) {
  const auto textOn = [](int page) { return model().dialog(page)->control(58271)->text; };
  ASSERT_EQ(dialogLoad(58070), 0);
  dialogPutString(58271, "a");
  dialogSetTab(58073, 58072);
  dialogPutString(58271, "b");
  EXPECT_EQ(textOn(58071), "a");
  EXPECT_EQ(textOn(58072), "b");
  dialogSetTab(58073, 58072);
  dialogPutString(58272, "c");
  dialogSetTab(58073, 58071);
  dialogPutString(58271, "d");
  EXPECT_EQ(textOn(58071), "d");
  EXPECT_EQ(textOn(58072), "b");

  enableEvent(TabChanged);
  dialogShow(kDefaultPosition, kDefaultPosition, 58271, ShowMode::Modeless);
  view.tab(58073, 58072);
  EXPECT_EQ(waitEvent().type, TabChanged);
  dialogSelect(58070);
  dialogPutString(58271, "e");
  EXPECT_EQ(textOn(58072), "e");

  dialogUnload();
  ASSERT_EQ(dialogLoad(58070), 0);
  dialogPutString(58271, "f");
  EXPECT_EQ(textOn(58071), "f");
  EXPECT_EQ(model().dialog(58070)->control(58073)->currentPage, 58071);
}

TEST_F(KitTest, TimersTickOnlyWhileRunning) {
  ASSERT_EQ(windowOpen({"w", 0, 101}), 0);
  enableEvent(TimerExpired);
  timerSet(2, 1500);
  view.timer(2).timer(2);
  EXPECT_EQ(next(), (Seen{TimerExpired, 2, 0}));
  timerSet(2, 0);
  EXPECT_THROW(waitEvent(), ScriptError);
}

TEST_F(KitTest, ViewsHearOfEveryChange) {
  std::vector<Change::What> seen;
  model().setObserver([&](const Change& c) { seen.push_back(c.what); });
  const auto before = model().revision();
  ASSERT_EQ(windowOpen({"w", 58001, 58050}), 0);
  dialogPutString(58294, "1");
  menuSetString(58017, "Единичен"_cp, "F9");
  EXPECT_GT(model().revision(), before);
  EXPECT_NE(std::find(seen.begin(), seen.end(), Change::ControlChanged), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), Change::Menu), seen.end());
  EXPECT_EQ(model().mainWindow().menuItems[0].items[0].text, std::string("Единичен"_cp));
  model().setObserver(nullptr);
}

// A form puts all its fields after each one taken; only a text that differs
// from the one held (after the field's length cut) is a change to mirror.
TEST_F(KitTest, ATextPutAgainIsNoChange) {
  ASSERT_EQ(windowOpen({"w", 58001, 58050}), 0);
  dialogPutString(58294, "    100.00");
  int changes = 0;
  model().setObserver([&](const Change& c) { changes += c.what == Change::ControlChanged ? 1 : 0; });
  const struct {
    const char* text;
    int changesAfter;
    const char* held;
  } steps[] = {
      {"    100.00", 0, "    100.00"},
      {"    100.00 and more", 0, "    100.00"},  // cut to 10 characters
      {"    100.01", 1, "    100.01"},
      {"", 2, ""},
      {"", 2, ""},
  };
  for (const auto& step : steps) {
    dialogPutString(58294, step.text);
    EXPECT_EQ(changes, step.changesAfter) << step.text;
    EXPECT_EQ(dialogGetString(58294), step.held) << step.text;
  }
  // A list likewise: the same rows and row chosen are no change.
  ASSERT_EQ(dialogLoad(51020), 0);
  dialogSelect(51020);
  dialogPutMenu(52200, {"a", "b"}, 2);
  dialogPutMenu(52200, {"a", "b"}, 2);
  EXPECT_EQ(changes, 3);
  dialogPutMenu(52200, {"a", "b"}, 1);
  dialogPutMenu(52200, {"a", "c"}, 1);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(dialogGetMenu(52200), 1);
  model().setObserver(nullptr);
}

TEST_F(KitTest, FileAndPrintDialogsTakeTheScriptedAnswer) {
  ASSERT_EQ(windowOpen({"Zunta Archive Center", 0, 101}), 0);
  FileDialogRequest open;
  open.title = "Изберете архив"_cp;
  open.filters = fileFilters("Zunta Archives|*.lzh|All Files|*.*|");
  open.mustExist = true;
  view.chooseFile("/data/w40326.lzh").cancelFile().print(true).print(false);
  std::string path = "old";
  EXPECT_TRUE(fileDialog(open, path));
  EXPECT_EQ(path, "/data/w40326.lzh");
  EXPECT_FALSE(fileDialog(open, path));
  EXPECT_EQ(path, "");
  ASSERT_EQ(view.fileDialogs().size(), 2u);
  ASSERT_EQ(view.fileDialogs()[0].filters.size(), 2u);
  EXPECT_EQ(view.fileDialogs()[0].filters[1].pattern, "*.*");

  EXPECT_EQ(printWindowImage({101, "Zunta document", 80}), 1);
  EXPECT_EQ(printWindowImage({101, "Zunta document", 80}), 0);
  ASSERT_EQ(view.prints().size(), 1u);

  clipboardPut("25.00000");
  EXPECT_EQ(clipboardGet(), "25.00000");
}

TEST_F(KitTest, AHiddenMainWindowIsNotInFront) {
  ASSERT_EQ(windowOpen({"Virel32", 58001, 101}), 0);
  EXPECT_EQ(model().activeDialog(), 101);
  windowState(0);
  EXPECT_EQ(model().activeDialog(), 0);
  windowState(1);
  EXPECT_EQ(model().activeDialog(), 101);
}

TEST_F(KitTest, EventsPostedBeforeAModalDialogWaitForTheProgramsLoop) {
  ASSERT_EQ(windowOpen({"Virel32", 58001, 101}), 0);
  postEvent(MenuSelect, 53021);
  ASSERT_EQ(dialogLoad(51020), 0);
  view.key("Esc");
  EXPECT_EQ(dialogShow(kDefaultPosition, kDefaultPosition, 0, ShowMode::Modal), 2);
  dialogSelect(101);
  EXPECT_EQ(next(), (Seen{MenuSelect, 53021, 0}));
}

}  // namespace
}  // namespace kit
