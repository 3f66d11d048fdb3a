// The whole program in-process: the person list and the walk over persons
// whose salary is saved, the two pages of a person, fields taken and
// refused, the insured-type change, the days check and the saves, Esc, F5,
// F6 and a person locked by another user.
#include "mesk_fixture.h"
#include "shared/engine/check_database.h"
#include "shared/picklist/pick_list.h"
#include "shared/text/field.h"

namespace mesk_test {
namespace {

using namespace mesk;

// Makes a check for the script's expect step: an empty string means the focus is on the control
// wanted, other text tells where it is instead. The dialog is used without a test for null, so the
// check belongs after the step that opens the window.
std::function<std::string(const kit::Model&)> focusOn(int id) {
  return [id](const kit::Model& m) -> std::string {
    const int focus = m.dialog(kInsuranceDialog)->focus;
    return focus == id ? std::string() : "focus on " + std::to_string(focus);
  };
}

// Follows the same convention as focusOn, with the page number the tab control holds at that step.
std::function<std::string(const kit::Model&)> onPage(int page) {
  return [page](const kit::Model& m) -> std::string {
    const kit::Control* tab = m.dialog(kInsuranceDialog)->control(kPageTab);
    return tab->currentPage == page ? std::string() : "page " + std::to_string(tab->currentPage);
  };
}

// Button 2 leaves the list without a choice. The program must still end with 0 and close the
// database, which the check with closed set to true confirms on the file itself.
TEST_F(MeskTest, CancellingTheListAtStartEndsTheProgram) {
  view.button(2);
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(entry.engine.isOpen());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

// Nothing is typed here: the test only looks at both pages and leaves, so the derived values must
// show on the screen without the unsaved mark, and the record must not be marked ready.
TEST_F(MeskTest, APersonNotYetReadyIsShownWithTheValuesDerivedOnBothPages) {
  choose(2)
      .expect("header", header(2))
      .expect("the month after one blank, as on the person card",
              [](const kit::Model& m) {
                // The text is in cp1251, one byte for a character, so offsets count characters: 11
                // from offset 56 are one blank, the four letters of the month and six blanks. The
                // failure text is turned into UTF-8 to be readable.
                const std::string t = control(m, person_form::kHeaderLine)->text;
                return t.size() == 80 && t.substr(56, 11) == " март      "_cp.str() ? std::string()
                                                                                    : "header " + cp1251::toUtf8(t);
              })
      .expect("address",
              [](const kit::Model& m) {
                // The eight characters from offset 10 must be the postcode with its commas and
                // blanks, so whatever stands before it has to fill exactly ten characters.
                const std::string t = control(m, kAddressLine)->text;
                return t.size() == 80 && t.substr(10, 8) == ", 1000, " ? std::string() : "address " + cp1251::toUtf8(t);
              })
      .expect("days line", field(kDaysLine, "Работни дни в месеца - 22"_cp))
      .expect("firm line",
              field(kFirmLine, text::padRight("Демо Търговия ООД"_cp, 20) + " * 03.2026" + std::string(70, ' ')))
      .expect("inactive notice", field(kInactiveLine, "Записът не е активен!"_cp))
      .expect("F4 hidden", state(kInactiveButton, kit::Hidden))
      .expect("nothing unsaved", field(kUnsavedLine, ""))
      .expect("F6 text", field(kPageKeyLabel, " F6 - З.Осигуряване "_cp))
      .expect("the insured type",
              [](const kit::Model& m) {
                const kit::Control* c = control(m, kInsuredTypeCombo);
                return c->items.size() == 24 && c->selected == 1 ? std::string()
                                                                 : "combo row " + std::to_string(c->selected);
              })
      .expect("13 closed for type 1", state(kWorkTimeCode1Field, kit::ReadOnly))
      .expect("first start day open", state(kFirstStartDayField, kit::Enabled))
      .expect("second start day closed", state(kFirstStartDayField + 1, kit::ReadOnly))
      .expect("15.1 hidden", state(kTerminationCodeField, kit::Hidden))
      .expect("16: working days", field(kInsuredDaysCodeField, "22"))
      .expect("16.1", field(kFirstInsuredDaysField, " 0"))
      .expect("16.A read-only", state(kEmployerSickDaysField, kit::ReadOnly))
      .expect("focus on the first field", focusOn(kWorkTimeCode1Field))
      .key("F6")
      .expect("page 2", onPage(kHealthPage))
      .expect("F6 text of page 2", field(kPageKeyLabel, " F6 - С.Осигуряване "_cp))
      .expect("focus on 22.2", focusOn(kPersonalHealthPercentField))
      .expect("22.2 shown", field(kPersonalHealthPercentField, "     3.200"))
      .expect("24 read-only", state(kHealthIncomeField, kit::ReadOnly))
      .expect("17.1 hidden", state(kMaternityIncomeField, kit::Hidden))
      .expect("31А read-only", state(kMonthlyTaxField, kit::ReadOnly))
      .tab(kPageTab, kSocialPage)
      .expect("page 1 by the tab", onPage(kSocialPage))
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  // The script answers no question on leaving, and the word is still 0 afterwards: looking at
  // derived values does not save them.
  const Stored s = stored(2);
  EXPECT_TRUE(locks.empty());
  EXPECT_EQ(records::ConstPersonRecord(s.person).insuranceActiveWord(), 0);
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

// The month has 22 working days and 16.1 starts at 0, so the first F3 is stopped. 20 in 16.1 and 2
// in the next field add up to 22 and let the second F3 through. The values are entered in three
// ways on purpose: by Enter, by moving the focus to another field, and, for the net pay on page 2,
// by F3 itself while the cursor is still in the field.
TEST_F(MeskTest, TheDaysCheckStopsF3UntilTheDaysAddUpThenTheValuesAndTheReadyMarkAreSaved) {
  choose(2)
      .key("F3")
      .answer(kit::Answer::Ok)
      .expect("days check",
              lastMessage(
                  " Общия брой дни трябва да е равен  на сумата от дните, отразени в показатели от 16.1 до 16.A"_cp))
      .expect("still not ready", field(kInactiveLine, "Записът не е активен!"_cp))
      .focus(kFirstInsuredDaysField)
      .type(kFirstInsuredDaysField, "20")
      .key("Enter")
      .expect("Enter goes on", focusOn(kFirstInsuredDaysField + 1))
      .expect("unsaved", field(kUnsavedLine, "Данните не са записани!"_cp))
      .focus(kFirstInsuredDaysField + 1)
      .type(kFirstInsuredDaysField + 1, "32")
      .key("Enter")
      .expect("refused: the stored value back, the focus stays", field(kFirstInsuredDaysField + 1, " 0"))
      .expect("focus stays", focusOn(kFirstInsuredDaysField + 1))
      .focus(kFirstInsuredDaysField + 1)
      .type(kFirstInsuredDaysField + 1, "2")
      .focus(kWorkedHoursField)
      .expect("taken by leaving the field", field(kFirstInsuredDaysField + 1, " 2"))
      .focus(kWorkedHoursField)
      .type(kWorkedHoursField, "7.25")
      .key("Enter")
      .key("F6")
      .focus(kNetPayField)
      .type(kNetPayField, "1234.565")
      .key("F3")
      .expect("ready", field(kInactiveLine, ""))
      .expect("saved", field(kUnsavedLine, ""))
      .expect("F4 shown", state(kInactiveButton, kit::Enabled))
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  Stored s = stored(2);
  EXPECT_TRUE(locks.empty());
  records::PersonRecord person(s.person);
  EXPECT_EQ(person.insuranceActiveWord(), 1);
  EXPECT_EQ(person.salaryActiveWord(), 1);
  EXPECT_EQ(person.statusMark(), "++");
  EXPECT_EQ(person.insuranceSavedWord(), 1);
  EXPECT_EQ(person.insuredDays(1), 20);
  EXPECT_EQ(person.insuredDays(2), 2);
  // Characters 1 and 2 of the codes hold the value shown in field 16, here the 22 working days.
  EXPECT_EQ(person.terminationCodes().substr(1, 2), "22");
  EXPECT_FLOAT_EQ(person.workedHoursTotal(), 7.25f);
  // 1234.565 is kept with two decimals, as 1234.57. The comparison is for floats, since such an
  // amount has no exact binary value.
  EXPECT_FLOAT_EQ(person.declaredNetPay(), 1234.57f);
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

// F3 and F4 take the field the cursor is in only when its text was changed:
// hours kept as 7.25 show as 7.3 and stay 7.25.
TEST_F(MeskTest, F3AndF4KeepTheStoredValueOfAnUntouchedField) {
  // Both passes work on the same database, so the F4 pass starts from the record the F3 pass
  // saved. If either key took the text on the screen, 7.3 would replace 7.25.
  for (const char* key : {"F3", "F4"}) {
    SCOPED_TRACE(key);
    choose(1)
        .focus(kWorkedHoursField)
        .type(kWorkedHoursField, "7.25")
        .key("Enter")
        .focus(kWorkedHoursField)
        .expect("shown with one decimal", field(kWorkedHoursField, "  7.3"))
        .key(key)
        .expect("saved", field(kUnsavedLine, ""))
        .button(kExitButton);
    EXPECT_EQ(run(), 0);
    const Stored s = stored(1);
    EXPECT_FLOAT_EQ(records::ConstPersonRecord(s.person).workedHoursTotal(), 7.25f);
    // No step of the script may be left over, or the program ended before it reached them and the
    // next pass would begin with old steps.
    EXPECT_EQ(view.remaining(), 0u);
  }
}

TEST_F(MeskTest, AReadyPersonKeepsItsStoredValuesAndF4MakesItNotReady) {
  // Person 1 was saved with a net remuneration that the month would not give.
  ASSERT_EQ(AsOtherUser(dir.path(), kOtherSlot,
                        [](engine::RecordEngine& other) {
                          // The change is written through a second engine before the program runs.
                          // A failed read or write returns false, so the test stops at the
                          // assertion instead of going on with the values of the fixture.
                          if (!other.ReadK(1).ok()) return false;
                          records::PersonRecord p = record_io::PersonArea(other);
                          p.setDeclaredNetPay(777.0f);
                          p.setTerminationCodes("02211 ");
                          return other.Writ(1, records::PersonRecord::kClass).ok();
                        }),
            0);
  // For a ready person the pages show what is stored and derive nothing anew. The codes "02211 "
  // give 1 in the field of code 3, the fourth character, and the net stays 777.00 although the
  // month would give another sum.
  choose(1)
      .expect("no inactive notice", field(kInactiveLine, ""))
      .expect("F4 shown", state(kInactiveButton, kit::Enabled))
      .expect("codes as stored", field(kCode3Field, "1"))
      .key("F6")
      .expect("the stored net", field(kNetPayField, "    777.00"))
      .key("F4")
      .expect("not ready", field(kInactiveLine, "Записът не е активен!"_cp))
      .expect("F4 hidden", state(kInactiveButton, kit::Hidden))
      .key("F4")  // does nothing now
      .button(kExitButton);
  // F4 takes back the insurance mark alone: the salary word stays 1, the status mark keeps its
  // first plus, and the net written by the other user is still there.
  EXPECT_EQ(run(), 0);
  Stored s = stored(1);
  records::PersonRecord person(s.person);
  EXPECT_EQ(person.insuranceActiveWord(), 0);
  EXPECT_EQ(person.salaryActiveWord(), 1);
  EXPECT_EQ(person.statusMark(), "+ ");
  EXPECT_FLOAT_EQ(person.declaredNetPay(), 777.0f);
}

// Of the sample company only persons 1, 2 and 10 have their salary saved, so F2 goes 1, 2, 10 and
// back to 1, and F7 from 1 goes to 10. Choosing person 3 in the list opens no window for him; the
// list comes back for another choice.
TEST_F(MeskTest, OnlyPersonsWhoseSalaryIsSavedAreShownAndTheWalkWrapsAround) {
  choose(1)
      .key("F2")
      .expect("2 follows 1", header(2))
      .key("F2")
      .expect("3 to 9 passed over", header(10))
      .key("F2")
      .expect("after the last the first", header(1))
      .key("F7")
      .expect("before the first the last", header(10))
      .key("F9")
      .select(picklist::kRecordList, 3)  // person 3: salary not saved
      .button(1)
      .expect("the list again", listShown)
      .select(picklist::kRecordList, 2)
      .button(1)
      .expect("person 2", header(2))
      .key("Ctrl+E");
  EXPECT_EQ(run(), 0);
  // The person read back is not needed; the call comes before the look at the locks, as in the
  // other tests. After walking over several persons no lock may remain.
  stored(1);
  EXPECT_TRUE(locks.empty());
}

// The other program holds the lock on person 2 during the whole run. The walk gives the message
// and goes on to 10, while a choice from the list gives the message and returns to the list, where
// person 1 can be chosen.
TEST_F(MeskTest, APersonLockedByAnotherUserIsPassedAndItsLockLeftAlone) {
  testing_support::OtherProgram other(dir.path(), kDatabase, kOtherSlot,
                                      [](engine::RecordEngine& e) { return e.LockR(2, engine::kTryRecordOnce).ok(); });
  // Without this lock the F2 below would simply show person 2, so the test stops here if it was
  // not obtained.
  ASSERT_TRUE(other.worked());
  choose(1)
      .key("F2")
      .answer(kit::Answer::Ok)
      .expect("the lock message", lastMessage(" Записът временно не е достъпен."_cp))
      .expect("10 follows", header(10))
      .key("F9")
      .select(picklist::kRecordList, 2)
      .button(1)
      .answer(kit::Answer::Ok)
      .select(picklist::kRecordList, 1)
      .button(1)
      .expect("person 1", header(1))
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  stored(1);
  // The one lock left must be the other user's on person 2. It is looked at before leave, while
  // the other program still holds it.
  EXPECT_EQ(locks, (std::vector<std::pair<int, int>>{{2, kOtherSlot}}));
  EXPECT_EQ(other.leave(), 0);
}

// Each choice in the combo derives the codes again: 57 gives 00 in field 16, then 16 opens field
// 13 and sets code 3 to 0. In field 13 a 1 is refused and the old 0 comes back, while 12 is taken.
// F3 then saves at once, though no insured days were typed.
TEST_F(MeskTest, AnotherInsuredTypeDerivesTheValuesAgain) {
  choose(2)
      .focus(kInsuredTypeCombo)
      .select(kInsuredTypeCombo, 19)  // 57: farmers, type 13
      .expect("unsaved", field(kUnsavedLine, "Данните не са записани!"_cp))
      .expect("codes of the choice", field(kInsuredDaysCodeField, "00"))
      .select(kInsuredTypeCombo, 13)  // 16: 13 opens
      .expect("13 open", state(kWorkTimeCode1Field, kit::Enabled))
      .expect("codes 3 and 4 of a new type", field(kCode3Field, "0"))
      .focus(kWorkTimeCode1Field)
      .type(kWorkTimeCode1Field, " 1")
      .key("Enter")
      .expect("1 refused", field(kWorkTimeCode1Field, " 0"))
      .focus(kWorkTimeCode1Field)
      .type(kWorkTimeCode1Field, "12")
      .key("Enter")
      .expect("12 taken", field(kWorkTimeCode1Field, "12"))
      .key("F3")  // type 16: no days check
      .expect("ready", field(kInactiveLine, ""))
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  Stored s = stored(2);
  records::PersonRecord person(s.person);
  // The choice and the type are separate values that differ for some rows, as 57 with type 13. For
  // 16 both are 16, and the second type must follow them, with nothing left of the 57 chosen
  // first.
  EXPECT_EQ(person.insuredTypeChoice(), 16);
  EXPECT_EQ(person.insuredType(), 16);
  EXPECT_EQ(person.secondInsuredTypeWord(), 16);
  EXPECT_EQ(person.workTimeCode1(), 12);
  EXPECT_EQ(person.insuranceActiveWord(), 1);
}

// Enter goes round within a page: from 16.8 back to 13 on the first, from 31А back to 22.2 on the
// second. Hidden fields are no stop on the way. The first Esc only puts the changed 4.800 back;
// the second finds the field unchanged and ends the program.
TEST_F(MeskTest, EnterRunsThroughThePagesAndEscLeavesFromAnUnchangedField) {
  choose(2)
      .focus(kOvertimeHoursField)
      .key("Enter")
      .expect("from 16.8 to 13", focusOn(kWorkTimeCode1Field))
      .focus(kFirstStopDayField + 4)
      .key("Enter")
      .expect("the hidden 15.1 passed over", focusOn(kInsuredDaysCodeField))
      .key("F6")
      .focus(kBenefitsHealthIncomeField)
      .key("Enter")
      .expect("17.1 and 17.2 passed over", focusOn(kBenefitsHealthPercentField))
      .focus(kMonthlyTaxField)
      .key("Enter")
      .expect("from 31А to 22.2", focusOn(kPersonalHealthPercentField))
      .focus(kBenefitsHealthPercentField)
      .type(kBenefitsHealthPercentField, "9")
      .key("Esc")
      .expect("changed: the stored value back", field(kBenefitsHealthPercentField, "     4.800"))
      .key("Esc");
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(entry.engine.isOpen());
}

// A comparison cut to the field's ten characters would take the text for unchanged, and the first
// Esc would end the program with the typed text still there.
TEST_F(MeskTest, EscRestoresAChangedFieldWhateverItsLength) {
  choose(2)
      .key("F6")
      .focus(kBenefitsHealthPercentField)
      // The ten characters as stored, one more typed behind them.
      .type(kBenefitsHealthPercentField, "     4.8009")
      .key("Esc")
      .expect("the stored value back", field(kBenefitsHealthPercentField, "     4.800"))
      .expect("nothing unsaved", field(kUnsavedLine, ""))
      .key("Esc");  // unchanged and nothing unsaved: the program ends without a question
  EXPECT_EQ(run(), 0);
  // Steps left over would mean that the program ended at the first Esc, and a message box that it
  // still held something for unsaved.
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_TRUE(view.messageBoxes().empty());
  EXPECT_FALSE(entry.engine.isOpen());
}

// Leaving with a change not saved asks first: "Cancel" stays with the typed
// text, "No" drops a taken change.
TEST_F(MeskTest, LeavingWithAChangeNotSavedAsksFirst) {
  // A typed text counts as a change before it is taken, so Ctrl+E already asks. After Cancel,
  // Enter takes the 9 and sets the mark; closing the window then asks a second time, and No ends
  // the program without saving.
  choose(2)
      .key("F6")
      .focus(kBenefitsHealthPercentField)
      .type(kBenefitsHealthPercentField, "9")
      .key("Ctrl+E")
      .answer(kit::Answer::Cancel)
      .expect("the typed text stays", field(kBenefitsHealthPercentField, "9"))
      .key("Enter")
      .expect("unsaved", field(kUnsavedLine, "Данните не са записани!"_cp))
      .close()
      .answer(kit::Answer::No);
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(entry.engine.isOpen());
  // One question comes from Ctrl+E and one from closing the window.
  ASSERT_EQ(view.messageBoxes().size(), 2u);
  EXPECT_EQ(view.messageBoxes()[1].request.text, "Данните не са записани!\rДа ги запиша ли?"_cp.str());
  Stored s = stored(2);
  EXPECT_EQ(records::PersonRecord(s.person).insuranceActiveWord(), 0);
}

// The other page, by F6 or by its tab, takes the value being typed as
// leaving the field does; a value refused is explained and keeps the page.
TEST_F(MeskTest, APageSwitchTakesTheValueBeingTyped) {
  struct Switch {
    const char* how;
    std::function<void(kit::ScriptView&)> toHealthPage;
    const char* typed;
    const char* shown;
  };
  // The values differ because both passes use the same database: the first saves 5, so typing 5
  // again in the second would be no change and the unsaved mark would not show.
  const Switch switches[] = {{"F6", [](kit::ScriptView& v) { v.key("F6"); }, "5", "  5.0"},
                             {"the tab", [](kit::ScriptView& v) { v.tab(kPageTab, kHealthPage); }, "6", "  6.0"}};
  // The view keeps the message boxes of earlier runs, so the expected count grows by one with each
  // pass.
  std::size_t boxes = 0;
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.how);
    choose(1).focus(kOvertimeHoursField).type(kOvertimeHoursField, s.typed);
    s.toHealthPage(view);
    view.expect("page 2", onPage(kHealthPage))
        .expect("unsaved", field(kUnsavedLine, "Данните не са записани!"_cp))
        .key("F6")
        .expect("taken", field(kOvertimeHoursField, s.shown))
        .focus(kOvertimeHoursField)
        .type(kOvertimeHoursField, "5 ч");
    // The same switch is tried with "5 ч", which is no number. It must give the message, stay on
    // page 1, put the value taken before back into the field and leave the focus there.
    s.toHealthPage(view);
    view.answer(kit::Answer::Ok)
        .expect("page 1 kept", onPage(kSocialPage))
        .expect("the value kept", field(kOvertimeHoursField, s.shown))
        .expect("the focus back", focusOn(kOvertimeHoursField))
        .key("F3")
        .button(kExitButton);
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(view.messageBoxes().size(), ++boxes);
    EXPECT_EQ(view.messageBoxes().back().request.text, " Часовете трябва да са от 0 до 748."_cp.str());
    const Stored saved = stored(1);
    // What F3 saved is the first, valid entry; the refused text left no trace in the record.
    EXPECT_FLOAT_EQ(records::ConstPersonRecord(saved.person).overtimeHours(), std::stof(s.typed));
    EXPECT_EQ(view.remaining(), 0u);
  }
}

// Tab out of the page's last field takes it and goes on to the first button
// under the page, past the field kept out of sight.
TEST_F(MeskTest, TabOutOfThePagesLastFieldTakesItAndReachesTheFirstButton) {
  // Tab and Enter part here: Enter in 16.8 goes back to field 13 of the page, Tab goes on to the
  // F2 button. Both take the value first, shown as "  4.0" with the unsaved mark.
  choose(1)
      .focus(kOvertimeHoursField)
      .type(kOvertimeHoursField, "4")
      .key("Tab")
      .expect("on F2", focusOn(kNextButton))
      .expect("taken", field(kOvertimeHoursField, "  4.0"))
      .expect("unsaved", field(kUnsavedLine, "Данните не са записани!"_cp))
      .key("F3")
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  const Stored saved = stored(1);
  EXPECT_FLOAT_EQ(records::ConstPersonRecord(saved.person).overtimeHours(), 4.0f);
}

// The unsaved mark shows while a value differs from what was read; a field
// only passed through keeps its value as stored (16.7 of 7.25 shown as 7.3)
// and sets nothing, and F2 then asks nothing.
TEST_F(MeskTest, TheUnsavedMarkFollowsWhetherAValueDiffersFromWhatWasRead) {
  choose(1);
  // F3 makes 7.25 the saved value that later changes are measured against. Enter then leaves 16.7,
  // which shows 7.3, and Tab leaves the field after it; had the shown text been taken, the value
  // would differ and the next F2 would ask.
  typeAndPutBack(kOvertimeHoursField, "  0.0")
      .focus(kWorkedHoursField)
      .type(kWorkedHoursField, "7.25")
      .key("F3")
      .focus(kWorkedHoursField)
      .key("Enter")
      .key("Tab");
  nextWithoutQuestionAndLeave(2);
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(view.messageBoxes().size(), 1u);  // the question of the first F2 only
  const Stored saved = stored(1);
  EXPECT_FLOAT_EQ(records::ConstPersonRecord(saved.person).workedHoursTotal(), 7.25f);
}

// The buttons are taken out of sight for the print and brought back after it. F4 was hidden
// before, as person 2 is not ready, so it must stay hidden and not be shown along with the others.
TEST_F(MeskTest, F5PrintsTheWindowWithoutTheButtons) {
  choose(2)
      .key("F5")
      .print(true)
      .expect("buttons back", state(kSaveButton, kit::Enabled))
      .expect("F4 still hidden", state(kInactiveButton, kit::Hidden))
      .button(kPrintButton)  // the button prints as the key does
      .print(true)
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  // The key and the button give one print each.
  ASSERT_EQ(view.prints().size(), 2u);
  EXPECT_EQ(view.prints()[0].documentTitle, "Zunta document");
  EXPECT_EQ(view.prints()[0].scalePercent, 80);
  EXPECT_TRUE(view.prints()[0].landscape);
}

TEST_F(MeskTest, ADatabaseWithoutDataRecordsEndsSilently) {
  // The persons are removed before the database is built in a folder of its own, and the engine is
  // pointed there before the run. No steps are scripted, since no list and no message may appear:
  // the program just ends with 0.
  fixture.persons.clear();
  testing_support::TempDir empty;
  entry.engine.setWorkFolder(empty.path());
  ASSERT_EQ(fixtures::BuildDatabase(empty.path(), fixture), 0);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(view.messageBoxes().empty());
}

}  // namespace
}  // namespace mesk_test
