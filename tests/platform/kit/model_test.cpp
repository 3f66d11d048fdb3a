/*
 * Drives the kit as a work program would, through its free functions, while the scripted view
 * plays the user. A test queues user actions on the view, and waitEvent, a modal dialogShow or a
 * box call then takes them in the order queued and turns them into events or answers. An action
 * the user could not perform, or a wait with nothing queued, throws ScriptError. The state left
 * behind is read back through the same free functions or straight from model().
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/os/cp1251.h"

using namespace cp1251::literals;

namespace kit {
namespace {

// Opens the salary form as the main window, as a work program does.
void openSalaryWindow() {
  // A failed ASSERT leaves only this helper, so the calling test would run on without its window.
  ASSERT_EQ(windowOpen({"VIREL32 - Формиране на заплати"_cp, kSalaryMenu, kSalaryDialog}), 0);
  enableEvent(FieldChanged);
  // Gives the tests a known start: the first FieldChanged names 58294 as the field left, and this
  // move makes no event itself.
  dialogSetField(kBaseSalaryEdit);
}

// The parts of an event that most checks compare. The column and row of a grid event are not here,
// so the grid test keeps the whole Event.
struct Seen {
  int type, value1, value2;
  bool operator==(const Seen&) const = default;
};
// Lets googletest print a mismatch as {type, value1, value2} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{" << s.type << ", " << s.value1 << ", " << s.value2 << "}";
}
// Each call runs waitEvent and so uses up script actions; the order of the calls in a test is the
// order of the events.
Seen next() {
  const Event e = waitEvent();
  return {e.type, e.value1, e.value2};
}

TEST_F(KitTest, FieldChangedCarriesTheFieldLeftAndTheFieldEntered) {
  openSalaryWindow();
  // Typing into a field without the focus moves the focus there first, so type alone accounts for
  // the step from 58294 to 58295.
  view.type(kHoursEdit, "12"_cp).focus(kDaysEdit).key("Tab").key("Shift+Tab");
  EXPECT_EQ(next(), (Seen{FieldChanged, kBaseSalaryEdit, kHoursEdit}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kHoursEdit, kDaysEdit}));
  // Tab skips the disabled edit and the hidden-by-nothing label; buttons take the focus.
  EXPECT_EQ(next(), (Seen{FieldChanged, kDaysEdit, 8}));
  EXPECT_EQ(next(), (Seen{FieldChanged, 8, kDaysEdit}));
  EXPECT_EQ(dialogGetString(kHoursEdit), "12");
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(KitTest, TabGoesRoundTheControlsTheWindowShows) {
  // After F2 the OK and Cancel buttons, placed outside the window, are
  // passed over: Tab comes back to the first field.
  openSalaryWindow();
  view.focus(kNextButton).key("Tab").key("Shift+Tab");
  EXPECT_EQ(next(), (Seen{FieldChanged, kBaseSalaryEdit, kNextButton}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kNextButton, kBaseSalaryEdit}));
  // Shift+Tab wraps the other way, from the first field back to 58072, again past the two buttons
  // out of sight.
  EXPECT_EQ(next(), (Seen{FieldChanged, kBaseSalaryEdit, kNextButton}));
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(KitTest, TheProgramMovingTheFocusProducesNoEvent) {
  openSalaryWindow();
  dialogSetField(kHoursEdit);
  view.key("Enter");
  EXPECT_EQ(next(), (Seen{PushButton, 1, kHoursEdit}));  // and no FieldChanged before it
  EXPECT_EQ(dialogGetField(), kHoursEdit);
}

TEST_F(KitTest, FieldChangesComeOnlyOnceEnabled) {
  ASSERT_EQ(windowOpen({"w", kSalaryMenu, kSalaryDialog}), 0);
  // The focus does move to 58295, only silently: the button event below carries it as value2.
  // Pressing a button this way leaves the focus where it was.
  view.focus(kHoursEdit).button(8);
  EXPECT_EQ(next(), (Seen{PushButton, 8, kHoursEdit}));
}

TEST_F(KitTest, EnterAndEscReachButtonsOneAndTwo) {
  // Buttons 1 and 2 of the salary form lie outside the visible part; Enter
  // and Esc still reach them, with the field that has the focus.
  openSalaryWindow();
  view.key("Enter").key("Esc");
  EXPECT_EQ(next(), (Seen{PushButton, 1, kBaseSalaryEdit}));
  EXPECT_EQ(next(), (Seen{PushButton, 2, kBaseSalaryEdit}));

  // In the main panel Enter presses the default button, or the button that
  // has the focus.
  ASSERT_EQ(windowOpen({"Virel32", 0, 101}), 0);
  dialogSetField(110);
  // Button 53051 is marked default in the resources, so Enter in edit 110 gives 53051 and not 1.
  view.key("Enter").focus(2).key("Enter");
  EXPECT_EQ(next(), (Seen{PushButton, kBasesButton, 110}));
  // FieldChanged was enabled by openSalaryWindow and stays enabled across the second windowOpen.
  EXPECT_EQ(next(), (Seen{FieldChanged, 110, 2}));
  EXPECT_EQ(next(), (Seen{PushButton, 2, 2}));
}

TEST_F(KitTest, CloseBoxOfTheMainWindowAsksToEndAndThatOfADialogIsCancel) {
  openSalaryWindow();
  view.close();
  EXPECT_EQ(next().type, CloseRequest);

  ASSERT_EQ(dialogLoad(kChooseDialog), 0);
  // Semi-modeless returns at once and leaves the events to waitEvent. Field 0 picks no control,
  // and the focus lands on the first one, the list, as value2 of the event below shows.
  dialogShow(kDefaultPosition, kDefaultPosition, 0, ShowMode::SemiModeless);
  view.close();
  EXPECT_EQ(next(), (Seen{PushButton, 2, kChoiceList}));
  EXPECT_EQ(dialogExitButton(), 2);
}

TEST_F(KitTest, ModalDialogRunsUntilOneOfItsButtonsAndHidesAgain) {
  openSalaryWindow();
  ASSERT_EQ(dialogLoad(kChooseDialog), 0);
  dialogPutMenu(kChoiceList, {" Януари"_cp, " Февруари"_cp, " Март"_cp}, 1);
  // A timer tick and a list choice while the dialog is up do not end it.
  timerSet(2, 1500);
  enableEvent(TimerExpired);
  // The actions must be queued before dialogShow, since a modal dialog runs its own loop and
  // returns only with the number of the button pressed. No button here is marked default, so Enter
  // means button 1.
  view.timer(2).select(kChoiceList, 3).key("Enter");
  EXPECT_EQ(dialogShow(kCentred, kDefaultPosition, kChoiceList, ShowMode::Modal), 1);
  EXPECT_EQ(dialogExitButton(), 1);
  // The dialog is hidden by now but still loaded and current, so its fields can be read. Rows
  // count from 1, and the text keeps its leading blank.
  EXPECT_EQ(dialogGetMenu(kChoiceList), 3);
  EXPECT_EQ(dialogGetString(kChoiceList), std::string(" Март"_cp));
  EXPECT_FALSE(model().dialog(kChooseDialog)->shown);
  EXPECT_EQ(model().activeDialog(), kSalaryDialog);

  // The same loaded dialog can be shown a second time without another dialogLoad.
  view.key("Esc");
  EXPECT_EQ(dialogShow(kDefaultPosition, kDefaultPosition, 0, ShowMode::Modal), 2);
}

TEST_F(KitTest, PasswordFieldKeepsSixLowerCaseLetters) {
  ASSERT_EQ(dialogLoad(kPasswordDialog), 0);
  // At a height of 42 the buttons at y 60 are out of sight, yet Enter still reaches button 1.
  dialogSize(248, 42);
  dialogShow(kDefaultPosition, kDefaultPosition, kPasswordEdit, ShowMode::SemiModeless);
  // Typing replaces the text held, so only the second word is left at the end. Its Cyrillic
  // capitals are folded too, which needs the letter table of code page 1251, not just ASCII.
  view.type(kPasswordEdit, "SeCrEtXYZ"_cp).type(kPasswordEdit, "ПАРОЛА"_cp).key("Enter");
  EXPECT_EQ(next(), (Seen{PushButton, 1, kPasswordEdit}));
  EXPECT_EQ(dialogGetString(kPasswordEdit), std::string("парола"_cp));
  EXPECT_EQ(model().dialog(kPasswordDialog)->height, 42);
}

TEST_F(KitTest, OneInstancePerDialogNumber) {
  ASSERT_EQ(dialogLoad(kChooseDialog), 0);
  dialogPutMenu(kChoiceList, {"a", "b"}, 2);
  dialogTitle("Изберете МЕСЕЦ"_cp);
  // Loading another dialog makes that one current; loading 51020 again on the next line turns back
  // to it with row 2 still chosen.
  ASSERT_EQ(dialogLoad(kSalaryDialog), 0);
  ASSERT_EQ(dialogLoad(kChooseDialog), 0);  // loaded already: same state
  EXPECT_EQ(dialogGetMenu(kChoiceList), 2);
  EXPECT_EQ(model().dialog(kChooseDialog)->title, std::string("Изберете МЕСЕЦ"_cp));
  // Unloads the current dialog, 51020, and leaves 58050 loaded.
  dialogUnload();
  ASSERT_EQ(dialogLoad(kChooseDialog), 0);  // afresh from the resources
  // Row 0 means that nothing is chosen; the resources give this list no items.
  EXPECT_EQ(dialogGetMenu(kChoiceList), 0);
  EXPECT_EQ(model().dialog(kChooseDialog)->title, "Choose");
  // An unknown dialog number is reported by the return value 1, not by an exception.
  EXPECT_EQ(dialogLoad(4711), 1);
}

TEST_F(KitTest, PostedEventsComeBackInOrderBeforeTheUser) {
  openSalaryWindow();
  // Queued first but delivered last: posted events go ahead of whatever the script holds.
  view.button(8);
  postEvent(MenuSelect, kPostedCommand);
  postEvent(PushButton, kNetPayRadio, kBaseSalaryEdit);
  // Posted events are handed back as given. This test never enables TabChanged, and the salary
  // form has neither these pages nor radio button 58132.
  postEvent(TabChanged, kSocialPage, kHealthPage);
  EXPECT_EQ(next(), (Seen{MenuSelect, kPostedCommand, 0}));
  EXPECT_EQ(next(), (Seen{PushButton, kNetPayRadio, kBaseSalaryEdit}));
  EXPECT_EQ(next(), (Seen{TabChanged, kSocialPage, kHealthPage}));
  EXPECT_EQ(next(), (Seen{PushButton, 8, kBaseSalaryEdit}));
}

TEST_F(KitTest, AcceleratorsGiveMenuCommandsUnlessTheItemIsGrayed) {
  openSalaryWindow();
  menuSetState(kInactiveCommand, 0);
  // F4 belongs to the grayed item and passes without an event, so the first one out is 58017 from
  // F7. Key names match whatever their case, as ctrl+e shows.
  view.key("F4").key("F7").key("ctrl+e").menu(kExitCommand);
  EXPECT_EQ(next(), (Seen{MenuSelect, kPreviousCommand, 0}));
  EXPECT_EQ(next(), (Seen{MenuSelect, kExitCommand, 0}));
  EXPECT_EQ(next(), (Seen{MenuSelect, kExitCommand, 0}));

  view.menu(kInactiveCommand);  // a grayed item cannot be chosen
  // EXPECT_THROW cannot look at the message, so the exception is caught by hand, and FAIL covers
  // the case where none comes.
  try {
    waitEvent();
    FAIL() << "a grayed menu item was chosen";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("menu item 58014 is grayed"), std::string::npos) << e.what();
  }
}

TEST_F(KitTest, MenuIsOutOfReachWhileADialogIsInFront) {
  openSalaryWindow();
  ASSERT_EQ(dialogLoad(kChooseDialog), 0);
  dialogShow(kDefaultPosition, kDefaultPosition, 0, ShowMode::SemiModeless);
  view.key("F7").menu(kPreviousCommand);
  // One check covers both actions: had F7 given a command, waitEvent would have returned it and
  // nothing would be thrown.
  EXPECT_THROW(waitEvent(), ScriptError);  // F7 does nothing, the menu cannot be reached
}

TEST_F(KitTest, UserCannotUseDisabledHiddenOrReadOnlyFields) {
  // One forbidden action and a piece of the message it must cause.
  struct Case {
    std::function<void(ScriptView&)> act;
    const char* reason;
  };
  const Case cases[] = {
      {[](ScriptView& v) { v.type(kDisabledEdit, "1"); }, "field 58297 is disabled"},
      {[](ScriptView& v) { v.type(kDaysEdit, "1"); }, "field 58296 is read-only"},
      {[](ScriptView& v) { v.button(kNextButton); }, "field 58072 is hidden"},
      {[](ScriptView& v) { v.type(4711, "1"); }, "has no field 4711"},
      {[](ScriptView& v) { v.type(8, "1"); }, "no edit field"},
  };
  for (const Case& c : cases) {
    openSalaryWindow();
    // Needed by the third case, as the resources hide no control of this form.
    dialogFieldState(kNextButton, Hidden);
    // This only queues the action; it is refused when waitEvent plays it.
    c.act(view);
    try {
      // A refused action has to be gone from the script by the next round, or that round would
      // fail with the reason of this one.
      waitEvent();
      // ADD_FAILURE does not return, so the remaining cases still run.
      ADD_FAILURE() << c.reason;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST_F(KitTest, WaitingWithAnEmptyScriptFailsWithTheScreen) {
  openSalaryWindow();
  dialogPutString(kUnsavedLine, "Данните не са записани!"_cp);
  dialogColour(kUnsavedLine, rgb(255, 0, 0));
  statusBarLayout({2000, 4000, 2000, 2000});
  statusBarPut(3, "Фирма ООД"_cp);
  // The exception text holds a picture of the screen, and each value put above must show up in it.
  try {
    waitEvent();
    FAIL() << "the program waited with nothing in the script";
  } catch (const ScriptError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("the script holds no more"), std::string::npos);
    // Plain literals, not _cp ones: the kit is given text in code page 1251, but the message is in
    // the UTF-8 of this source.
    EXPECT_NE(text.find("main window \"VIREL32 - Формиране на заплати\""), std::string::npos) << text;
    EXPECT_NE(text.find("label 56014 \"Данните не са записани!\" colour 255,0,0"), std::string::npos) << text;
    EXPECT_NE(text.find("status 3 \"Фирма ООД\""), std::string::npos) << text;
    // The > marks the control with the focus.
    EXPECT_NE(text.find("> edit 58294"), std::string::npos) << text;  // the focus
    EXPECT_NE(text.find("item 58017 \"Предишен запис\" key \"F7\""), std::string::npos) << text;
  }
}

TEST_F(KitTest, KitCallsOnFieldsTheDialogHasNotFailTheRun) {
  ASSERT_EQ(dialogLoad(kSalaryDialog), 0);
  // Number 4711 is in none of the fixture's dialogs. The call throws at once, without waiting for
  // the next waitEvent.
  EXPECT_THROW(dialogPutString(4711, "x"), ScriptError);
  // The error state is set as well as the exception thrown, and it holds until it is cleared.
  EXPECT_EQ(errorState(), 1);
  clearErrorState();
  EXPECT_EQ(errorState(), 0);
}

TEST_F(KitTest, MessageBoxesReturnTheScriptedAnswer) {
  view.answer(Answer::Yes).answerDefault().answer(Answer::Ok);
  EXPECT_EQ(messageBox("Да го припокрия ли ?"_cp, "Zunta Message"_cp, Buttons::YesNo), Answer::Yes);
  // The final 2 makes the second of Yes, No and Cancel the default, so answerDefault gives No.
  EXPECT_EQ(messageBox("Потвърждавате ли ?"_cp, "Zunta Message"_cp, Buttons::YesNoCancel, Icon::None, 2), Answer::No);
  EXPECT_EQ(messageBox("A Strange Class =     7", "LookGr Error", Buttons::Ok), Answer::Ok);
  // The view keeps each request in the order shown, which lets a test check titles, icons and
  // texts afterwards.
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
  ASSERT_EQ(dialogLoad(kFishDialog), 0);
  dialogShow(kCentred, kCentred, kFishList, ShowMode::SemiModeless);
  enableEvent(FieldChanged);
  // Cells are addressed by column, then row, both counted from 1.
  gridPutCell(kBankGrid, 1, 1, "ЦКБ"_cp);
  view.select(kFishList, 2)
      .select(kMethodCombo, 2)
      .check(kKeepBox)
      .check(kAdvanceRadio)
      .typeCell(kBankGrid, 2, 1, "ba04")
      .gridCell(kBankGrid, 1, 3);
  // The list has the focus already, so choosing a row gives one event with the same number twice.
  // A control without the focus gives two: the move, such as 51201 to 58062, then the change in
  // place, 58062 to 58062.
  EXPECT_EQ(next(), (Seen{FieldChanged, kFishList, kFishList}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kFishList, kMethodCombo}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kMethodCombo, kMethodCombo}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kMethodCombo, kKeepBox}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kKeepBox, kKeepBox}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kKeepBox, kAdvanceRadio}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kAdvanceRadio, kAdvanceRadio}));
  EXPECT_EQ(next(), (Seen{FieldChanged, kAdvanceRadio, kBankGrid}));
  // Within the grid an event names the cell left, not the one entered. Typing in (2,1) first
  // leaves (1,1), and going to (1,3) then leaves (2,1).
  Event cellChange = waitEvent();  // from (1,1) to (2,1)
  EXPECT_EQ(cellChange.column, 1);
  EXPECT_EQ(cellChange.row, 1);
  cellChange = waitEvent();  // the typed cell is the one left
  EXPECT_EQ(cellChange.type, FieldChanged);
  EXPECT_EQ(cellChange.column, 2);
  EXPECT_EQ(cellChange.row, 1);
  // The typed text is in the cell by the time the event arrives, so a program can read it from the
  // event's own column and row.
  EXPECT_EQ(gridGetCell(kBankGrid, cellChange.column, cellChange.row), "ba04");
  int column = 0, row = 0;
  gridGetCurrentCell(kBankGrid, column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 3);

  // Leaving the grid for another field leaves its current cell too.
  view.typeCell(kBankGrid, 1, 3, "ОББ"_cp).focus(kFishList);
  // Cell (1,3) was current already, so typing in it makes no event and the first to come is the
  // move to the list.
  const Event left = waitEvent();
  EXPECT_EQ((Seen{left.type, left.value1, left.value2}), (Seen{FieldChanged, kBankGrid, kFishList}));
  EXPECT_EQ(left.column, 1);
  EXPECT_EQ(left.row, 3);
  EXPECT_EQ(gridGetCell(kBankGrid, left.column, left.row), "ОББ"_cp.str());

  EXPECT_EQ(dialogGetMenu(kFishList), 2);
  // Row 2 of the combo is the item named "method 1", because rows count from 1.
  EXPECT_EQ(dialogGetString(kMethodCombo), "method 1");
  EXPECT_TRUE(dialogGetCheckBox(kKeepBox));
  EXPECT_TRUE(dialogGetRadioButton(kAdvanceRadio));
  // Button 58132 starts out checked in the resources; checking 58131 in the same group cleared it.
  // The program's own put below works the same way in reverse.
  EXPECT_FALSE(dialogGetRadioButton(kNetPayRadio));
  dialogPutRadioButton(kNetPayRadio);
  EXPECT_FALSE(dialogGetRadioButton(kAdvanceRadio));
  dialogPutProgressBar(1004, 140);
  // The value is held to the bar's upper end: 140 becomes 100.
  EXPECT_EQ(model().dialog(kFishDialog)->control(1004)->value, 100);
}

TEST_F(KitTest, TabPagesAreDialogsReachedThroughTheirOwner) {
  ASSERT_EQ(windowOpen({"mesk", kSalaryMenu, kInsuranceDialog}), 0);
  enableEvent(FieldChanged);
  enableEvent(TabChanged);
  // The owner is current, and a number not found on the page shown is still found on the other
  // page.
  dialogPutString(kHealthEdit, "на втората"_cp);  // a field of the page not shown
  dialogSetField(kSocialEdit);
  view.type(kSecondSocialEdit, "7").tab(kPageTab, kHealthPage).type(kHealthEdit, "x");
  EXPECT_EQ(next(), (Seen{FieldChanged, kSocialEdit, kSecondSocialEdit}));
  // TabChanged names the page left and the page entered; the number of the tab control is not in
  // it.
  EXPECT_EQ(next(), (Seen{TabChanged, kSocialPage, kHealthPage}));
  // Turning the page moves no focus: the field left is still 58202, though its page is out of
  // sight by now.
  EXPECT_EQ(next(), (Seen{FieldChanged, kSecondSocialEdit, kHealthEdit}));
  EXPECT_EQ(dialogGetTab(kPageTab), kHealthPage);

  // A disabled page can no longer be chosen by the user, so the queued turn is refused.
  dialogTabState(kPageTab, kSocialPage, Disabled);
  view.tab(kPageTab, kSocialPage);
  EXPECT_THROW(waitEvent(), ScriptError);
}

TEST_F(KitTest, TabPassesOverAPageFieldKeptOutOfSight) {
  // One field of the social page lies below the page's area: Tab goes from
  // the page's last field seen to the button under the tab control.
  ASSERT_EQ(windowOpen({"mesk", kSalaryMenu, kInsuranceDialog}), 0);
  enableEvent(FieldChanged);
  dialogSetField(kSecondSocialEdit);
  view.key("Tab").key("Shift+Tab");
  EXPECT_EQ(next(), (Seen{FieldChanged, kSecondSocialEdit, 8}));
  // Backwards as well there is no stop on 58225 at y 210, nor on the tab control itself.
  EXPECT_EQ(next(), (Seen{FieldChanged, 8, kSecondSocialEdit}));
  EXPECT_EQ(view.remaining(), 0u);
}

// A field number on two pages is the field of the page shown, through every
// turn of the page, and a dialog loaded again is the new one.
TEST_F(KitTest, AFieldIsFoundOnThePageShownAfterEveryTurnAndLoad) {
  // Reads a page's own control directly, going round the lookup by number that this test is about,
  // so the two fields numbered 58271 can be told apart.
  const auto textOn = [](int page) { return model().dialog(page)->control(58271)->text; };
  ASSERT_EQ(dialogLoad(58070), 0);
  dialogPutString(58271, "a");
  dialogSetTab(58073, 58072);
  dialogPutString(58271, "b");
  EXPECT_EQ(textOn(58071), "a");
  EXPECT_EQ(textOn(58072), "b");
  // Turning to the page already shown must leave the lookup as it is.
  dialogSetTab(58073, 58072);
  dialogPutString(58272, "c");
  dialogSetTab(58073, 58071);
  dialogPutString(58271, "d");
  EXPECT_EQ(textOn(58071), "d");
  EXPECT_EQ(textOn(58072), "b");

  enableEvent(TabChanged);
  dialogShow(kDefaultPosition, kDefaultPosition, 58271, ShowMode::Modeless);
  // Here the user turns the page, not the program; the lookup has to follow this way too, so "e"
  // goes to page 58072.
  view.tab(58073, 58072);
  EXPECT_EQ(waitEvent().type, TabChanged);
  // Makes the owner current again, so that 58271 is looked up through its tab and not in some
  // other dialog.
  dialogSelect(58070);
  dialogPutString(58271, "e");
  EXPECT_EQ(textOn(58072), "e");

  // The old copy was last on page 58072. The new one starts on the first page listed, 58071, and a
  // lookup kept from the old copy would send "f" elsewhere.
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
  // An interval of 0 stops the timer, so the second queued tick is one that cannot happen.
  timerSet(2, 0);
  EXPECT_THROW(waitEvent(), ScriptError);
}

TEST_F(KitTest, ViewsHearOfEveryChange) {
  std::vector<Change::What> seen;
  model().setObserver([&](const Change& c) { seen.push_back(c.what); });
  const auto before = model().revision();
  ASSERT_EQ(windowOpen({"w", kSalaryMenu, kSalaryDialog}), 0);
  dialogPutString(kBaseSalaryEdit, "1");
  menuSetString(kPreviousCommand, "Единичен"_cp, "F9");
  EXPECT_GT(model().revision(), before);
  EXPECT_NE(std::find(seen.begin(), seen.end(), Change::ControlChanged), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), Change::Menu), seen.end());
  EXPECT_EQ(model().mainWindow().menuItems[0].items[0].text, std::string("Единичен"_cp));
  // The observer refers to the local vector and must be gone before the test returns.
  model().setObserver(nullptr);
}

// A form puts all its fields after each one taken; only a text that differs
// from the one held (after the field's length cut) is a change to mirror.
TEST_F(KitTest, ATextPutAgainIsNoChange) {
  ASSERT_EQ(windowOpen({"w", kSalaryMenu, kSalaryDialog}), 0);
  dialogPutString(kBaseSalaryEdit, "    100.00");
  // The observer is set after the first put, so that change is not counted.
  int changes = 0;
  model().setObserver([&](const Change& c) { changes += c.what == Change::ControlChanged ? 1 : 0; });
  // changesAfter is a running total over the steps, not the count of a single step.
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
    dialogPutString(kBaseSalaryEdit, step.text);
    EXPECT_EQ(changes, step.changesAfter) << step.text;
    EXPECT_EQ(dialogGetString(kBaseSalaryEdit), step.held) << step.text;
  }
  // A list likewise: the same rows and row chosen are no change.
  ASSERT_EQ(dialogLoad(kChooseDialog), 0);
  dialogSelect(kChooseDialog);
  dialogPutMenu(kChoiceList, {"a", "b"}, 2);
  dialogPutMenu(kChoiceList, {"a", "b"}, 2);
  // Two changes from the steps above and one from the first put of the list; the second put adds
  // none.
  EXPECT_EQ(changes, 3);
  dialogPutMenu(kChoiceList, {"a", "b"}, 1);
  dialogPutMenu(kChoiceList, {"a", "c"}, 1);
  // One for the chosen row going from 2 to 1, one for "b" becoming "c".
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(dialogGetMenu(kChoiceList), 1);
  model().setObserver(nullptr);
}

TEST_F(KitTest, FileAndPrintDialogsTakeTheScriptedAnswer) {
  ASSERT_EQ(windowOpen({"Zunta Archive Center", 0, 101}), 0);
  FileDialogRequest open;
  open.title = "Изберете архив"_cp;
  // Names and patterns alternate between the bars, and the closing bar adds no third filter.
  open.filters = fileFilters("Zunta Archives|*.lzh|All Files|*.*|");
  open.mustExist = true;
  view.chooseFile("/data/w40326.lzh").cancelFile().print(true).print(false);
  std::string path = "old";
  EXPECT_TRUE(fileDialog(open, path));
  EXPECT_EQ(path, "/data/w40326.lzh");
  EXPECT_FALSE(fileDialog(open, path));
  // A cancelled dialog clears the path instead of leaving the earlier choice in it.
  EXPECT_EQ(path, "");
  ASSERT_EQ(view.fileDialogs().size(), 2u);
  ASSERT_EQ(view.fileDialogs()[0].filters.size(), 2u);
  EXPECT_EQ(view.fileDialogs()[0].filters[1].pattern, "*.*");

  EXPECT_EQ(printWindowImage({101, "Zunta document", 80}), 1);
  EXPECT_EQ(printWindowImage({101, "Zunta document", 80}), 0);
  // Only the print that went through is recorded, whereas fileDialogs above also counts the
  // cancelled request.
  ASSERT_EQ(view.prints().size(), 1u);

  clipboardPut("25.00000");
  EXPECT_EQ(clipboardGet(), "25.00000");
}

TEST_F(KitTest, AHiddenMainWindowIsNotInFront) {
  ASSERT_EQ(windowOpen({"Virel32", kSalaryMenu, 101}), 0);
  EXPECT_EQ(model().activeDialog(), 101);
  windowState(0);
  // Active dialog 0 means none is in front; the dialog itself stays loaded and is active again
  // once the window returns.
  EXPECT_EQ(model().activeDialog(), 0);
  windowState(1);
  EXPECT_EQ(model().activeDialog(), 101);
}

TEST_F(KitTest, EventsPostedBeforeAModalDialogWaitForTheProgramsLoop) {
  ASSERT_EQ(windowOpen({"Virel32", kSalaryMenu, 101}), 0);
  postEvent(MenuSelect, kPostedCommand);
  ASSERT_EQ(dialogLoad(kChooseDialog), 0);
  // The command posted earlier is still pending here. If the modal loop took it, the program's own
  // loop would never see it.
  view.key("Esc");
  EXPECT_EQ(dialogShow(kDefaultPosition, kDefaultPosition, 0, ShowMode::Modal), 2);
  dialogSelect(101);
  EXPECT_EQ(next(), (Seen{MenuSelect, kPostedCommand, 0}));
}

}  // namespace
}  // namespace kit
