// The whole program in-process: the person list, the form by item types,
// fields taken and refused, saves, the person walk with its locks, Esc, F5
// and F10.
#include <signal.h>

#include <cerrno>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/os/io_calls.h"
#include "platform/os/system_reason.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/picklist/pick_list.h"
#include "shared/text/field.h"
#include "support/calculator_stand_in.h"
#include "tilo_fixture.h"

namespace tilo_test {
namespace {

using namespace tilo;

// Serves both as the number of Ok answers queued and as the exact number of message boxes expected
// in ALapWithoutAPersonToShowEndsInTheList, so the script and its check cannot drift apart.
constexpr int kLockedAnswers = 20;

// Builds a check for expect(): an empty string means the check holds, other text says what was
// found instead. The id is captured by value because the check runs later, inside run(), when this
// function has long returned. The salary dialog must exist in the model by then, since its pointer
// is used directly.
std::function<std::string(const kit::Model&)> focusOn(int id) {
  return [id](const kit::Model& m) -> std::string {
    const int focus = m.dialog(kSalaryDialog)->focus;
    return focus == id ? std::string() : "focus on " + std::to_string(focus);
  };
}

// Steps on the view are only queued; run() plays them. Button 2 leaves the list without a choice,
// which must count as a normal end (0), with the engine closed and the database passing the check
// for a closed one, although no person was ever shown.
TEST_F(TiloTest, CancellingTheListAtStartEndsTheProgram) {
  view.button(2);
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(form.engine.isOpen());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

TEST_F(TiloTest, ThePersonChosenIsShownWithItsFieldsByItemType) {
  // Field ids are a base plus a row. Accrual n is row n (row 5 is stored as accrualValue(5)),
  // compensation n is row 15 + n (15 + 3 is maternity), deduction n is row 28 + n (28 + 5 is the
  // advance, stored as deductionValue(5)). A row that shifts in the form therefore breaks several
  // tests at once.
  choose(2)
      .expect("header", header(2))
      .expect("base salary", field(kBaseSalaryField, "   2800.00"))
      .expect("days line", field(kDaysLine, "Работни дни в месеца - 22"_cp))
      .expect("firm line",
              field(kFirmLine, text::padRight("Демо Търговия ООД"_cp, 20) + " * 03.2026" + std::string(70, ' ')))
      .expect("active: F4 shown", state(kInactiveButton, kit::Enabled))
      .expect("no inactive notice", field(kInactiveLine, ""))
      .expect("nothing unsaved", field(kUnsavedLine, ""))
      .expect("class pay (item 2) typed as a percentage", state(kQuantityField + 2, kit::Enabled))
      .expect("its amount computed", state(kAmountField + 2, kit::ReadOnly))
      .expect("its percentage", field(kQuantityField + 2, "  4.20"))
      .expect("item 3 typed as an amount", state(kQuantityField + 3, kit::Hidden))
      .expect("item 3 amount", state(kAmountField + 3, kit::Enabled))
      .expect("item 1 is computed, not typed", state(kItem1AmountField, kit::Hidden))
      .expect("sick-leave days", state(kQuantityField + 17, kit::Enabled))
      .expect("personal health contribution", state(kQuantityField + 28 + 3, kit::ReadOnly))
      .expect("its amount", state(kAmountField + 28 + 3, kit::ReadOnly))
      .expect("advance typed", state(kAmountField + 28 + 5, kit::Enabled))
      .expect("focus on the base salary", focusOn(kBaseSalaryField))
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  // Called for its side effect: stored() refreshes `locks` from the database, so it has to come
  // before the check of `locks` even where the records it returns are not used.
  stored(2);
  EXPECT_TRUE(locks.empty());
  EXPECT_TRUE(engine::checkDatabase(dir.file("vr4-03.26"), {.closed = true}).empty());
}

TEST_F(TiloTest, DaysAndAnItemTakenThenSavedWithTheActivityWords) {
  // Person 3 starts inactive, so the one F3 must do two things: write the values and switch the
  // salary activity on. Item 1 shows 1300.00 / 22 x 10 = 590.909, rounded to 590.91, as soon as
  // Enter takes the days. Ctrl+E or the exit button afterwards needs no answer, because nothing is
  // left unsaved.
  choose(3)
      .expect("inactive notice", field(kInactiveLine, "Записът не е активен!"_cp))
      .expect("F4 hidden", state(kInactiveButton, kit::Hidden))
      .focus(kItem1DaysField)
      .type(kItem1DaysField, "10")
      .key("Enter")
      .expect("Enter goes on to the next field", focusOn(kItem1DaysField + 1))
      .expect("item 1: 1300.00 / 22 x 10", field(kItem1AmountField, "    590.91"))
      .expect("unsaved", field(kUnsavedLine, "Данните не са записани!"_cp))
      .focus(kAmountField + 5)
      .type(kAmountField + 5, "150")
      .key("Enter")
      .expect("Enter goes to the quantity of the next item", focusOn(kQuantityField + 6 + 100))
      .expect("item 5", field(kAmountField + 5, "    150.00"))
      .key("F3")
      .expect("active now", field(kInactiveLine, ""))
      .expect("F4 shown", state(kInactiveButton, kit::Enabled))
      .expect("saved", field(kUnsavedLine, ""))
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  Stored s = stored(3);
  records::PersonRecord person(s.person);
  records::PersonMonthRecord month(s.month);
  // The days typed for item 1 are kept as day count 2 of the person record, while the amount of
  // item 5 goes to the month record. A save has to write both records.
  EXPECT_EQ(person.dayCount(2), 10);
  EXPECT_DOUBLE_EQ(person.item1Amount(), 590.91);
  EXPECT_DOUBLE_EQ(month.accrualValue(5), 150.0);
  // Saving here switches on the salary word only; the insurance word stays 0. The two-character
  // status mark reflects this: "+ " for salary alone, two blanks when both words are 0, as after
  // F4.
  EXPECT_EQ(person.salaryActiveWord(), 1);
  EXPECT_EQ(person.insuranceActiveWord(), 0);
  EXPECT_EQ(person.statusMark(), "+ ");
  EXPECT_DOUBLE_EQ(month.deductionValue(5), 300.0);  // the advance stays
}

TEST_F(TiloTest, F4MakesThePersonInactiveForBothPrograms) {
  // No answer is queued for the exit, so F4 has to store the change at once: if it only marked the
  // person on the form, Ctrl+E would ask about unsaved data and the stored words checked below
  // would not be reached.
  choose(1)
      .key("F4")
      .expect("inactive notice", field(kInactiveLine, "Записът не е активен!"_cp))
      .expect("F4 hidden", state(kInactiveButton, kit::Hidden))
      .expect("menu item grayed",
              [](const kit::Model&) {
                // The menu state is asked from the kit and not from the model, and must be read
                // while the form is up, hence inside a step. State 0 is the grayed item; F4 would
                // otherwise stay reachable through the menu after its button is hidden.
                return kit::menuGetState(kInactiveCommand) == 0 ? std::string()
                                                                : std::string("the F4 menu item is enabled");
              })
      .key("Ctrl+E");
  EXPECT_EQ(run(), 0);
  Stored s = stored(1);
  records::PersonRecord person(s.person);
  EXPECT_EQ(person.salaryActiveWord(), 0);
  EXPECT_EQ(person.insuranceActiveWord(), 0);
  EXPECT_EQ(person.statusMark(), "  ");
}

TEST_F(TiloTest, NextAndPreviousWrapAroundAndPassDepartedPersons) {
  // List rows count from 1 and leave out departed persons: with person 4 gone, twelve persons give
  // eleven rows, so row 11 is person 12. The walk uses the same order: 3 to 5 and back, then 12 to
  // 1 and back across the ends.
  choose(3)
      .key("F2")
      .expect("person 4 has left: 5 follows 3", header(5))
      .key("F7")
      .expect("back to 3", header(3))
      .key("F9")
      .select(picklist::kRecordList, 11)
      .button(1)
      .expect("the last person", header(12))
      .key("F2")
      .expect("after the last the first", header(1))
      .key("F7")
      .expect("before the first the last", header(12))
      .key("Ctrl+E");
  EXPECT_EQ(run(), 0);
  // Five moves between persons each had to release the person left behind; a lock forgotten on the
  // way would still be in the table that stored() reads.
  stored(1);
  EXPECT_TRUE(locks.empty());
}

TEST_F(TiloTest, APersonLockedByAnotherUserIsPassedAndItsLockLeftAlone) {
  // The other user must hold person 5 before the script is played and until `locks` has been read,
  // so this object lives across run() and is told to leave only at the end. The try-once lock
  // fails at once if the record is taken, and worked() then reports it.
  testing_support::OtherProgram other(dir.path(), kDatabase, kOtherSlot,
                                      [](engine::RecordEngine& e) { return e.LockR(5, engine::kTryRecordOnce).ok(); });
  ASSERT_TRUE(other.worked());
  // Person 5 is met three times, each time with one message to answer. F2 from 3 skips departed 4
  // silently, reports 5 and shows 6; F7 from 6 reports 5 again and returns to 3; choosing row 4,
  // which is person 5, reports it and reopens the list instead of moving on to a neighbour.
  choose(3)
      .key("F2")
      .answer(kit::Answer::Ok)
      .expect("the lock message",
              [this](const kit::Model&) {
                // The text is compared with the latest box only, and the empty check comes first
                // because back() on an empty vector is undefined.
                const auto& boxes = view.messageBoxes();
                return !boxes.empty() && boxes.back().request.text == " Записът временно не е достъпен."_cp.str()
                           ? std::string()
                           : std::string("no lock message");
              })
      .expect("6 follows", header(6))
      .key("F7")
      .answer(kit::Answer::Ok)
      .expect("3 again", header(3))
      .key("F9")
      .select(picklist::kRecordList, 4)  // person 5
      .button(1)
      .answer(kit::Answer::Ok)
      .expect("the list again", listShown)
      .select(picklist::kRecordList, 2)
      .button(1)
      .expect("person 2", header(2))
      .button(kExitButton);
  EXPECT_EQ(run(), 0);
  stored(1);
  // Each pair is record number and owning slot. Exactly one must remain: the program released its
  // own locks and did not clear the foreign one while passing it. leave() comes after this, as it
  // ends the program that holds the lock.
  EXPECT_EQ(locks, (std::vector<std::pair<int, int>>{{5, kOtherSlot}}));
  EXPECT_EQ(other.leave(), 0);
}

TEST_F(TiloTest, ALapWithoutAPersonToShowEndsInTheList) {
  // While person 1 is shown, another user marks it as left and locks every
  // other current person; his program stays at work.
  std::unique_ptr<testing_support::OtherProgram> otherProgram;
  // Runs as a step of the script, so the other user acts when person 1 is already on the form.
  // otherProgram is captured by reference and declared outside because the locks must outlast this
  // step, up to the check of `locks` after run().
  auto otherUserActs = [this, &otherProgram](const kit::Model&) -> std::string {
    otherProgram = std::make_unique<testing_support::OtherProgram>(
        dir.path(), kDatabase, kOtherSlot, [](engine::RecordEngine& other) {
          // The other user has his own engine and loads the settings himself: the parameters are
          // needed to read and write a person. Each failure returns false, which worked() turns
          // into a failed step, so a broken setup is not mistaken for a fault of the walk.
          records::SettingsImages s{};
          if (!record_io::LoadSettingsRecords(other, s).ok()) return false;
          const records::ParametersRecord parameters = records::SettingsRecords(s).parameters;
          if (!record_io::ReadPerson(other, parameters, 1).ok()) return false;
          records::PersonRecord person = record_io::PersonArea(other);
          record_io::SetPersonLeft(person, record_io::KindBase(other), true);
          if (!record_io::WritePerson(other, parameters, 1).ok()) return false;
          // Person 4 is missing because he has left already, person 1 because he was marked as
          // left just above. That leaves 12 - 2 = 10 persons, all locked, and so nobody the walk
          // could stop at, not even the one it started from.
          for (int linom : {2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
            if (!other.LockR(linom, engine::kTryRecordOnce).ok()) return false;
          return true;
        });
    return otherProgram->worked() ? std::string() : "the other user failed";
  };
  // With nobody to show, the walk has to give up after a bounded number of refusals and fall back
  // to the list; a search that went round for ever would use up the queued answers.
  choose(1).expect("person 1", header(1)).expect("the other user acts", otherUserActs).key("F2");
  for (int i = 0; i < kLockedAnswers; ++i) view.answer(kit::Answer::Ok);
  view.expect("the list of the ten others",
              [](const kit::Model& m) {
                // The list lacks person 1, who was in it at the start: ten rows and not eleven
                // prove that it is built anew from the database. The locked persons stay in it, as
                // a lock is temporary and departure is not.
                const kit::Dialog* d = m.dialog(picklist::kRecordDialog);
                if (!d || !d->shown) return std::string("no list");
                const std::size_t rows = d->control(picklist::kRecordList)->items.size();
                return rows == 10 ? std::string() : "rows: " + std::to_string(rows);
              })
      .button(2);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(view.messageBoxes().size(), static_cast<std::size_t>(kLockedAnswers));
  stored(2);
  // Ten locks, all of the other slot, mean two things: the program kept none for itself, and it
  // removed none of those it ran into.
  EXPECT_EQ(locks.size(), 10u);
  for (const auto& [record, owner] : locks) EXPECT_EQ(owner, kOtherSlot) << record;
  EXPECT_EQ(otherProgram->leave(), 0);
}

TEST_F(TiloTest, AMonthRecordThatCannotBeWrittenLeavesThePersonUnsaved) {
  // While person 3 is shown, another user puts a record of another class
  // under the number of its month record, so that the month cannot be saved.
  auto otherUserActs = [this](const kit::Model&) -> std::string {
    // AsOtherUser gives 0 when the work returned true, so success here is code 0, the reverse of
    // the lambda's own result.
    const int code = AsOtherUser(dir.path(), kOtherSlot, [](engine::RecordEngine& other) {
      records::SettingsImages s{};
      if (!record_io::LoadSettingsRecords(other, s).ok()) return false;
      // The month record's number is derived from the parameters and the person's number. The old
      // record is deleted first, then a blank one of the person class is written under the same
      // number; class and number have to be set in the block after fill(0), which would wipe them.
      const int monthNumber = record_io::PersonMonthNumber(records::SettingsRecords(s).parameters, 3);
      if (!other.Delete(monthNumber).ok()) return false;
      engine::Block& foreign = other.area(records::PersonRecord::kClass);
      foreign.fill(0);
      engine::setRecordClass(foreign, records::PersonRecord::kClass);
      engine::setRecordNumber(foreign, monthNumber);
      return other.Writ(monthNumber, records::PersonRecord::kClass).ok();
    });
    return code == 0 ? std::string() : "the other user failed: " + std::to_string(code);
  };
  choose(3).expect("the other user acts", otherUserActs).focus(kItem1DaysField).type(kItem1DaysField, "10").key("F3");
  // The engine's two refusals and its error report; then the program ends.
  view.answer(kit::Answer::Ok).answer(kit::Answer::Ok).answer(kit::Answer::Ok);
  // Unlike the refusals elsewhere, a failed write ends the program with 1. The three Ok answers
  // queued above match the three boxes counted here.
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(view.messageBoxes().size(), 3u);

  // A fresh engine in its own slot reads what really reached the file. The 10 days were typed and
  // F3 pressed, yet the person must show 0 days and stay inactive: a person saved without its
  // month would leave the two records contradicting each other.
  engine::RecordEngine reader;
  reader.setWorkFolder(dir.path());
  ASSERT_TRUE(reader.Defin({.databaseName = kDatabase, .userSlot = 9}).ok());
  ASSERT_TRUE(reader.ReadK(3).ok());
  const records::PersonRecord person(reader.area(records::PersonRecord::kClass));
  EXPECT_EQ(person.salaryActiveWord(), 0);
  EXPECT_EQ(person.dayCount(2), 0);
  // Lock entries count from 1. Every one must be 0, so the program has to release person 3 on the
  // failing path as well.
  for (int i = 1; i <= engine::kLockEntries; ++i) EXPECT_EQ(reader.header().get(engine::hdr::lockRecord, i), 0);
  reader.EndP().ignore();
}

TEST_F(TiloTest, EscRestoresAChangedFieldWhateverItsLength) {
  // Esc has two meanings: in a changed field it restores the text, otherwise it leaves the form. "
  // 2800.00" is ten characters, "   2800.009" eleven; a comparison of the first ten would find no
  // change and take the second Esc as the exit. The last Esc is that exit.
  choose(2)
      .type(kBaseSalaryField, "3000")
      .key("Esc")
      .expect("the stored value is back", field(kBaseSalaryField, "   2800.00"))
      // The first ten characters as stored, one more typed behind them.
      .type(kBaseSalaryField, "   2800.009")
      .key("Esc")
      .expect("back again", field(kBaseSalaryField, "   2800.00"))
      .expect("nothing unsaved", field(kUnsavedLine, ""))
      .key("Esc");  // unchanged and nothing unsaved: the program ends without a question
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(view.messageBoxes().empty());
  Stored s = stored(2);
  EXPECT_DOUBLE_EQ(records::PersonRecord(s.person).monthlySalary(), 2800.0);
}

// The unsaved mark shows while a value differs from what was read; passing
// through the base salary takes nothing (its item-1 amount is not computed
// anew), and F2 then asks nothing.
TEST_F(TiloTest, TheUnsavedMarkFollowsWhetherAValueDiffersFromWhatWasRead) {
  choose(2);
  // The text put back is the amount as the field shows it, padded to ten characters. Enter in the
  // untouched base salary follows, since taking it there would compute item 1 anew and raise the
  // mark again.
  typeAndPutBack(kAmountField + 3, "      0.00")  // "Извънреден тр."
      .focus(kBaseSalaryField)
      .key("Enter");
  nextWithoutQuestionAndLeave(3);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(view.messageBoxes().size(), 1u);  // the question of the first F2 only
  // A step left over would mean that the program ended before the script did, and that its last
  // checks were not made; run() returning 0 does not show this.
  EXPECT_EQ(view.remaining(), 0u);
}

// End inside a field moves in the text; the exit key works through Ctrl+E,
// the exit button, the menu and the close box, and asks first when changes
// are not saved: "Yes" saves them, "No" drops them, "Cancel" stays.
enum class Change { None, Taken, Typed };
// One way of leaving the form. The number of answers is also the number of questions expected, so
// a case without changes has none. With `stays` set there must be two: TakenCloseBoxCancel answers
// Cancel, the test presses Ctrl+E, and No answers the second question. `leave` adds steps to the
// script; it does not act at once.
struct LeaveCase {
  const char* name;
  Change change;
  std::function<void(kit::ScriptView&)> leave;
  std::vector<kit::Answer> answers;  // to the questions, in order
  bool stays;                        // after the first answer; then Ctrl+E and "No"
  double hours;                      // stored afterwards
};

class TiloLeaving : public TiloTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TiloLeaving, WithUnsavedChangesTheUserIsAskedFirst) {
  const LeaveCase& c = GetParam();
  choose(2).focus(kHoursField);
  // "Typed" leaves the 8 in the field, so the way out has to take it before saving; "Taken" adds
  // Enter, so the value is already accepted but not stored. End is pressed in every case and must
  // not leave the form, or the steps after it would remain unplayed.
  if (c.change != Change::None) view.type(kHoursField, "8");
  view.key("End");  // the field's own key
  if (c.change == Change::Taken) view.key("Enter");
  c.leave(view);
  // Steps are played in the order queued, so the check and Ctrl+E have to stand between the first
  // answer and the second.
  for (std::size_t i = 0; i < c.answers.size(); ++i) {
    view.answer(c.answers[i]);
    if (i == 0 && c.stays)
      view.expect("still on the form", field(kUnsavedLine, "Данните не са записани!"_cp)).key("Ctrl+E");
  }
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(view.remaining(), 0u);
  ASSERT_EQ(view.messageBoxes().size(), c.answers.size());
  for (const auto& box : view.messageBoxes())
    EXPECT_EQ(box.request.text, "Данните не са записани!\rДа ги запиша ли?"_cp.str());
  Stored s = stored(2);
  // Both sides are narrowed to float, so the comparison does not depend on digits beyond that
  // precision. The value is 8 only where the answer was Yes; after No the stored hours are still
  // 0.
  EXPECT_FLOAT_EQ(static_cast<float>(records::PersonRecord(s.person).hours()), static_cast<float>(c.hours));
}

// Between them the cases cover each exit and each answer. End leaves only when the focus is
// outside a text field, here on the exit button. In the Esc case the field itself is unchanged
// after Enter, so Esc leaves, but the form has unsaved data and asks. The last argument names each
// test after its case, so the names must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TiloLeaving,
                         ::testing::Values(LeaveCase{"UnchangedExitButton",
                                                     Change::None,
                                                     [](kit::ScriptView& v) { v.button(kExitButton); },
                                                     {},
                                                     false,
                                                     0.0},
                                           LeaveCase{"UnchangedEndOutsideAField",
                                                     Change::None,
                                                     [](kit::ScriptView& v) { v.focus(kExitButton).key("End"); },
                                                     {},
                                                     false,
                                                     0.0},
                                           LeaveCase{"TakenEscInAnUnchangedFieldNo",
                                                     Change::Taken,
                                                     [](kit::ScriptView& v) { v.key("Esc"); },
                                                     {kit::Answer::No},
                                                     false,
                                                     0.0},
                                           LeaveCase{"TakenCtrlEYes",
                                                     Change::Taken,
                                                     [](kit::ScriptView& v) { v.key("Ctrl+E"); },
                                                     {kit::Answer::Yes},
                                                     false,
                                                     8.0},
                                           LeaveCase{"TakenCloseBoxCancel",
                                                     Change::Taken,
                                                     [](kit::ScriptView& v) { v.close(); },
                                                     {kit::Answer::Cancel, kit::Answer::No},
                                                     true,
                                                     0.0},
                                           LeaveCase{"TypedMenuExitYes",
                                                     Change::Typed,
                                                     [](kit::ScriptView& v) { v.menu(kExitCommand); },
                                                     {kit::Answer::Yes},
                                                     false,
                                                     8.0},
                                           LeaveCase{"TypedExitButtonNo",
                                                     Change::Typed,
                                                     [](kit::ScriptView& v) { v.button(kExitButton); },
                                                     {kit::Answer::No},
                                                     false,
                                                     0.0}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TiloTest, RefusedValuesAreNotTakenAndStopTheSave) {
  // A refusal must stop whatever the key was going to do. 30 days are refused at Enter; 800 hours
  // at F3, so nothing is saved and the person stays inactive; "7 ч" at F2 even after Yes, so the
  // walk does not go on. "7,25" then shows that a comma is read as the decimal sign and that one
  // decimal is kept: 7.3.
  choose(3)
      .focus(kFirstDaysField)
      .type(kFirstDaysField, "30")
      .key("Enter")
      .answer(kit::Answer::Ok)
      .expect("the old count", field(kFirstDaysField, " 0"))
      .expect("the focus stays", focusOn(kFirstDaysField))
      .focus(kHoursField)
      .type(kHoursField, "800")
      .key("F3")
      .answer(kit::Answer::Ok)
      .expect("hours not taken", field(kHoursField, "   0.0"))
      .expect("not saved", field(kInactiveLine, "Записът не е активен!"_cp))
      .expect("the focus stays", focusOn(kHoursField))
      // F2 with a value that does not read, saved at the question, stays on the person.
      .type(kHoursField, "7 ч")
      .key("F2")
      .answer(kit::Answer::Yes)
      .answer(kit::Answer::Ok)
      .expect("the same person", header(3))
      .expect("the focus stays", focusOn(kHoursField))
      .type(kHoursField, "7,25")
      .key("F3")
      .expect("taken by F3 as by Enter", field(kHoursField, "   7.3"))
      .expect("saved", field(kInactiveLine, ""))
      .key("Ctrl+E");
  EXPECT_EQ(run(), 0);
  // The keys that take the field first say why they refuse it.
  ASSERT_EQ(view.messageBoxes().size(), 4u);
  // The boxes are checked in the order they came, which also proves that at F2 the question
  // precedes the refusal: the text is judged only once the user has agreed to save.
  EXPECT_EQ(view.messageBoxes()[0].request.text, " Дните стават прекалено много ?!"_cp.str());
  EXPECT_EQ(view.messageBoxes()[0].request.title, form.title);
  EXPECT_EQ(view.messageBoxes()[1].request.text, " Часовете трябва да са от 0 до 720."_cp.str());
  EXPECT_EQ(view.messageBoxes()[2].request.text, "Данните не са записани!\rДа ги запиша ли?"_cp.str());
  EXPECT_EQ(view.messageBoxes()[3].request.text, " Стойността трябва да е число до 1000000."_cp.str());
  EXPECT_EQ(view.messageBoxes()[3].request.title, form.title);
  Stored s = stored(3);
  records::PersonRecord person(s.person);
  EXPECT_EQ(person.salaryActiveWord(), 1);
  // The hours are stored as shown, 7.3 and not 7.25. The comparison is in float because 7.3 has no
  // exact binary form.
  EXPECT_FLOAT_EQ(static_cast<float>(person.hours()), 7.3f);
  EXPECT_EQ(person.dayCount(1), 0);
}

// F2, F7 and F9 with changes not saved ask as the exit does: "Cancel" stays
// with the person, "No" drops the changes, "Yes" saves them, then the next
// person or the list comes.
TEST_F(TiloTest, AnotherPersonWithUnsavedChangesAsksFirst) {
  // Each answer is followed by the move it allows: Cancel leaves 8.0 on the form, No drops it and
  // goes to person 3, Yes first takes the 6 that had no Enter, saves it and then opens the list.
  // Button 2 there ends the program.
  choose(2)
      .focus(kHoursField)
      .type(kHoursField, "8")
      .key("Enter")
      .key("F9")
      .answer(kit::Answer::Cancel)
      .expect("still person 2", header(2))
      .expect("the change still shown", field(kHoursField, "   8.0"))
      .key("F2")
      .answer(kit::Answer::No)
      .expect("person 3 follows", header(3))
      .focus(kHoursField)
      .type(kHoursField, "6")  // still being typed
      .key("F9")
      .answer(kit::Answer::Yes)
      .expect("the list", listShown)
      .button(2);
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(view.messageBoxes().size(), 3u);
  for (const auto& box : view.messageBoxes())
    EXPECT_EQ(box.request.text, "Данните не са записани!\rДа ги запиша ли?"_cp.str());
  // Person 2 must still have 0 hours although 8 was accepted by Enter, and person 3 must have 6:
  // dropping and saving each reached the right record.
  Stored two = stored(2);
  EXPECT_FLOAT_EQ(static_cast<float>(records::PersonRecord(two.person).hours()), 0.0f);
  Stored three = stored(3);
  EXPECT_FLOAT_EQ(static_cast<float>(records::PersonRecord(three.person).hours()), 6.0f);
  EXPECT_TRUE(locks.empty());
}

// A click on a button moves the focus onto it before it presses: the value
// typed is taken and saved, no button caption is read as a value, and the
// focus goes back to the field.
TEST_F(TiloTest, ButtonsClickedTakeTheFieldTypedIn) {
  // A real click is scripted as two steps, focus and then button, because the program must
  // remember which field was left. The 7 is saved directly; the 5 survives a Cancel at the exit
  // and is saved by the next click, so Ctrl+E has nothing to ask and the exit question is the only
  // box.
  choose(3)
      .focus(kHoursField)
      .type(kHoursField, "7")
      .focus(kSaveButton)
      .button(kSaveButton)
      .expect("taken", field(kHoursField, "   7.0"))
      .expect("saved", field(kUnsavedLine, ""))
      .expect("back in the field", focusOn(kHoursField))
      .type(kHoursField, "5")
      .focus(kExitButton)
      .button(kExitButton)
      .answer(kit::Answer::Cancel)
      .expect("back in the field after Cancel", focusOn(kHoursField))
      .focus(kSaveButton)
      .button(kSaveButton)
      .expect("taken after Cancel", field(kHoursField, "   5.0"))
      .key("Ctrl+E");
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(view.messageBoxes().size(), 1u);  // the exit question only
  Stored s = stored(3);
  records::PersonRecord person(s.person);
  EXPECT_EQ(person.salaryActiveWord(), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(person.hours()), 5.0f);
}

// F3 and F4 take the field the cursor is in only when its text was changed:
// an amount kept to more than cents (maternity days x the daily rate) shows
// rounded, and the cursor stands in it after Enter.
TEST_F(TiloTest, F3AndF4KeepTheStoredValueOfAnUntouchedField) {
  const int maternityRow = 3;
  // Three days at 28.1818... give 84.5454..., which the field shows as 84.55. Taking the field's
  // text again would store 84.55, so the exact comparison below tells a kept value from one read
  // back from the screen.
  const double kept = 3 * tilo::DailyRatesOf(310.0, 22, true).full;  // 84.5454...
  // The database is set up once, so each pass starts the program again on what the previous one
  // saved. That is why the days are typed anew each time, and why remaining() is checked within
  // the loop: a leftover step would be played in the next pass.
  for (const char* key : {"F3", "F4", "click"}) {
    SCOPED_TRACE(key);
    choose(2)
        .focus(kQuantityField + 15 + maternityRow)
        .type(kQuantityField + 15 + maternityRow, "3")
        .key("Enter")
        .expect("the cursor in the amount", focusOn(kAmountField + 15 + maternityRow))
        .expect("shown in cents", field(kAmountField + 15 + maternityRow, "     84.55"));
    // A click on the F3 button moves the focus onto it before it presses.
    if (std::string(key) == "click")
      view.focus(kSaveButton).button(kSaveButton);
    else
      view.key(key);
    view.expect("saved", field(kUnsavedLine, "")).button(kExitButton);
    EXPECT_EQ(run(), 0);
    const Stored s = stored(2);
    EXPECT_DOUBLE_EQ(records::ConstPersonRecord(s.person).compensationAmount(maternityRow), kept);
    EXPECT_EQ(view.remaining(), 0u);
  }
}

TEST_F(TiloTest, F5PrintsTheRecapitulationOfTheScreenWithUnsavedValues) {
  // Has to exist before run() and until its starts are counted, since it takes the place of the
  // viewer that F5 opens.
  print_test::ViewerStandIn viewer;
  choose(3)
      .focus(kAmountField + 5)
      .type(kAmountField + 5, "150")
      .key("Enter")
      .key("F5")
      .expect("the form again", focusOn(kQuantityField + 6 + 100))
      .key("Ctrl+E")
      .answer(kit::Answer::No);
  EXPECT_EQ(run(), 0);
  // The 150.00 must be in the report although it was not saved: F5 prints the values on the form.
  // No at the exit then drops them, and the stored amount of item 5 is still 0.
  const std::string report = print_test::readFile(dir.file("PRN03.kwy"));
  ASSERT_EQ(viewer.starts().size(), 1u);
  EXPECT_NE(report.find("\r\n " + std::string(34, ' ') + "Георги      "_cp.str()), std::string::npos);
  EXPECT_NE(report.find(text::padRight("Нощен труд"_cp, 15) + "     150.00"), std::string::npos);
  Stored s = stored(3);
  EXPECT_DOUBLE_EQ(records::PersonMonthRecord(s.month).accrualValue(5), 0.0);
}

// A disk that fills while the page is written: the clerk is told so, as the
// reports tell it, and the form stays.
TEST_F(TiloTest, F5OnADiskThatFillsSaysSoAndTheFormStays) {
  print_test::ViewerStandIn viewer;
  // Shared by the two steps below, which run inside run(); it is captured by reference and must
  // outlive them.
  long before = 0;
  choose(3)
      .expect("the writes of one F5 counted from here",
              [&](const kit::Model&) {
                before = os::io::callsMade(os::io::Call::Write);
                return std::string();
              })
      .key("F5")
      // The page is the last thing F5 writes: the next F5's last write finds
      // the disk full.
      .expect("the disk fills",
              [&](const kit::Model&) {
                // Runs after the first F5, so the difference is the number of writes one press
                // makes. If the count went from 100 to 107, a press makes 7 and write 114, the
                // last of the next press, fails with ENOSPC. This holds only while both presses
                // write equally often, which is why the form is not changed between them.
                const long perPress = os::io::callsMade(os::io::Call::Write) - before;
                os::io::failCall(os::io::callsMade(os::io::Call::Write) + perPress, ENOSPC, os::io::Call::Write);
                return std::string();
              })
      .key("F5")
      .answer(kit::Answer::Ok)
      .expect("the form again",
              [](const kit::Model& m) {
                return m.activeDialog() == kSalaryDialog ? std::string()
                                                         : "in front: " + std::to_string(m.activeDialog());
              })
      .key("Ctrl+E");
  // The result is kept and the failure disarmed before anything is checked: an ASSERT that
  // returned early would leave it armed for whatever writes next in this process.
  const int result = run();
  os::io::disarm();
  EXPECT_EQ(result, 0);
  ASSERT_EQ(view.messageBoxes().size(), 1u);
  // Checked in parts: the report's own sentence and the system's reason for ENOSPC must both be in
  // the text. It is cp1251, so it is converted to UTF-8 for a readable failure message.
  const std::string& shown = view.messageBoxes()[0].request.text;
  EXPECT_NE(shown.find("Справката не може да бъде записана"_cp.str()), std::string::npos) << cp1251::toUtf8(shown);
  EXPECT_NE(shown.find(os::SystemReasonText(ENOSPC)), std::string::npos) << cp1251::toUtf8(shown);
  // One start for two presses: a page that could not be written must not be opened in the viewer.
  EXPECT_EQ(viewer.starts().size(), 1u);  // the first F5's
}

TEST_F(TiloTest, F10StartsOneCalculatorEndedWithTheProgram) {
  const testing_support::CalculatorStandIn calculator(dir.path());
  form.calculator.program = calculator.program();
  calculator.askThreeTimes(choose(2), kCalculatorCommand).key("Ctrl+E");
  EXPECT_EQ(run(), 0);
  calculator.expectStartedOnceAndEnded(form.calculator.pid());
}

}  // namespace
}  // namespace tilo_test
