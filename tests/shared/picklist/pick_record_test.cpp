/*
 * Drives the dialog that lists the records matching up to three key values and returns the number
 * of the chosen one, or 0. The script for the view is queued before each call, because the call
 * returns only after the dialog has closed. The fixture's memory object carries the row left in a
 * list from one call to the next, so the order of calls within a test matters. Further tests cover
 * the search field, the card shown by F1, read errors, and lists over 5120 rows, which are shown
 * in parts with message boxes between them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pick_list_fixture.h"
#include "platform/os/cp1251.h"
#include "shared/engine/engine_test_access.h"
#include "shared/records/person_record.h"

namespace picklist_test {
namespace {

using namespace cp1251::literals;
using picklist::kRecordDialog;
using picklist::kRecordList;
using picklist::kRecordNumberField;
using picklist::kSearchField;

TEST_F(PickListTest, ListsEveryMatchAndReturnsTheChosenRecord) {
  openSample();
  view.expect("twelve persons, first marked",
              control(kRecordDialog, kRecordList,
                      [](const kit::Control& c) {
                        if (c.items.size() != 12) return "rows: " + std::to_string(c.items.size());
                        if (c.selected != 1) return "row " + std::to_string(c.selected) + " is marked";
                        const std::string& first = c.items[0];
                        // With a width of 56 a row has 64 characters; the record number stands
                        // right-aligned at its end.
                        if (first.size() != 64) return "row width " + std::to_string(first.size());
                        if (first.substr(0, 12) != "Иван        "_cp.str()) return "first row " + cp1251::toUtf8(first);
                        return first.substr(58) == "     1" ? std::string() : "record number of " + first;
                      }))
      .expect("record number of row 1", fieldText(kRecordDialog, kRecordNumberField, "    1"))
      .expect("the caller's title",
              [](const kit::Model& m) {
                return m.dialog(kRecordDialog)->title == "Изберете лице"_cp.str() ? std::string() : "title";
              })
      .select(kRecordList, 3)
      .expect("record number of row 3", fieldText(kRecordDialog, kRecordNumberField, "    3"))
      .button(1);
  EXPECT_EQ(pickPersons(), 3);
  EXPECT_EQ(kit::model().dialog(kRecordDialog), nullptr);
  EXPECT_EQ(view.remaining(), 0u);

  // Row 4 is marked when Cancel is pressed, which shows that the mark alone does not count as a
  // choice.
  view.select(kRecordList, 4).button(2);
  EXPECT_EQ(pickPersons(), 0);  // Cancel
}

TEST_F(PickListTest, SortedByTheFirstFifteenCharacters) {
  openSample();
  std::vector<std::string> firstNames;
  view.expect("rows", control(kRecordDialog, kRecordList,
                              [&](const kit::Control& c) {
                                // The row is cut before it is converted: in CP1251 one byte is one
                                // letter, while a cut through UTF-8 could split a Cyrillic letter.
                                for (const std::string& row : c.items)
                                  firstNames.push_back(cp1251::toUtf8(row.substr(0, 4)));
                                return std::string();
                              }))
      .select(kRecordList, 1)
      .button(1);
  // Sorting moves the rows but not the record numbers: row 1 now belongs to record 12, and that
  // number is returned.
  EXPECT_EQ(pickPersons(1), 12);  // Виктория
  EXPECT_EQ(firstNames, (std::vector<std::string>{"Викт", "Геор", "Деси", "Елен", "Иван", "Крас", "Мари", "Нико",
                                                  "Олен", "Петъ", "Радк", "Стеф"}));
}

TEST_F(PickListTest, DialogWidthAndPlaceFollowTheRowsAndTheScreen) {
  openSample();
  const struct {
    int screen;
    int width;
    int x;
    int dialogUnits;
  } cases[] = {{1280, 56, 64, 289}, {1600, 38, 64, 193}, {1900, 57, 64 + 15 + 26, 294}, {2560, 20, 64 + 48 + 26, 193}};
  // Up to 1600 the dialog stands at 64. Above that come 26 and a twentieth of the excess: (1900 -
  // 1600) / 20 = 15 and (2560 - 1600) / 20 = 48. Rows of 20 and of 38 characters both give 193
  // units, so narrow rows do not shrink the dialog below that.
  for (const auto& c : cases) {
    view.setScreen(c.screen, 1024);
    view.expect("place",
                [&](const kit::Model& m) -> std::string {
                  const kit::Dialog* d = m.dialog(kRecordDialog);
                  if (d->x != c.x) return "x " + std::to_string(d->x);
                  if (d->width != c.dialogUnits) return "width " + std::to_string(d->width);
                  return {};
                })
        .button(2);
    pick(kPersonKind, kDepartedKind, kDepartedKind, 0, c.width);
  }
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(PickListTest, NoMatchShowsNoDataWithoutAList) {
  openSample();
  // With nothing listed, OK and Cancel must both give 0, so the same checks run once for each
  // button.
  for (int button : {1, 2}) {
    view.expect("no list", control(kRecordDialog, kRecordList,
                                   [](const kit::Control& c) {
                                     return c.state == kit::Hidden ? std::string() : "the list is not hidden";
                                   }))
        .expect("no data", control(kRecordDialog, picklist::kNoDataText,
                                   [](const kit::Control& c) {
                                     return c.state == kit::Enabled && c.text == "Няма  ДАННИ"_cp.str() ? std::string()
                                                                                                        : "no text";
                                   }))
        .expect("no number", control(kRecordDialog, kRecordNumberField,
                                     [](const kit::Control& c) {
                                       return c.state == kit::Hidden ? std::string() : "the number is shown";
                                     }))
        .button(button);
    EXPECT_EQ(pick(39, 39, 39, 0), 0);  // a group without persons
  }
}

TEST_F(PickListTest, AListOpensOnTheRowLeftLastTimeUntilTheDatabaseIsOpenedAgain) {
  openSample();
  // The row is remembered for this combination of key values; the next call with the same
  // arguments has to find it.
  view.select(kRecordList, 5).button(1);
  EXPECT_EQ(pickPersons(), 5);
  view.expect("row 5 again", rowSelected(kRecordDialog, kRecordList, 5))
      .expect("its number", fieldText(kRecordDialog, kRecordNumberField, "    5"))
      .button(2);
  pickPersons();
  // Other arguments: a list of its own, from row 1.
  view.expect("current persons", rowSelected(kRecordDialog, kRecordList, 1)).select(kRecordList, 2).button(1);
  EXPECT_EQ(pick(kPersonKind, kPersonKind, kPersonKind, 0), 2);
  // The list of current persons was left on row 2 in between, which must not disturb the place of
  // this one.
  view.expect("still row 5", rowSelected(kRecordDialog, kRecordList, 5)).button(2);
  pickPersons();

  // scanStart -1: the row the previous list of any arguments was left on.
  view.select(kRecordList, 7).button(1);
  pick(kPersonKind, kPersonKind, kPersonKind, 0);
  // The request holds for one list only: the call below uses it up and sets scanStart back to 0.
  engine.setScanStart(-1);
  view.expect("row 7 of the other list", rowSelected(kRecordDialog, kRecordList, 7)).button(2);
  pickPersons();
  EXPECT_EQ(engine.scanStart(), 0);

  // The same database opened again: every list starts at row 1.
  ASSERT_TRUE(
      engine
          .Defin({.databaseName = engine.databaseName(), .userSlot = 4, .reporter = testing_support::hookedReporter()})
          .ok());
  // Opening clears the remembered rows even though name and folder are unchanged; otherwise this
  // list would come up on row 7.
  view.expect("row 1 after the open", rowSelected(kRecordDialog, kRecordList, 1)).button(2);
  pickPersons();
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(PickListTest, SeventeenOtherListsForgetTheFirst) {
  openSample();
  // Leaving with Cancel remembers the row as well, which the rest of this test relies on.
  view.select(kRecordList, 4).button(2);
  pickPersons();
  // Fifteen other lists (empty ones: key values without records) keep it ...
  for (int i = 1; i <= 15; ++i) {
    view.button(2);
    pick(10 + i, 10 + i, 10 + i, 1);
  }
  view.expect("remembered", rowSelected(kRecordDialog, kRecordList, 4)).button(2);
  pickPersons();
  // ... sixteen push it out of the ring.
  for (int i = 1; i <= 16; ++i) {
    view.button(2);
    pick(30 + i, 30 + i, 30 + i, 1);
  }
  view.expect("forgotten", rowSelected(kRecordDialog, kRecordList, 1)).button(2);
  pickPersons();
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(PickListTest, SearchFieldAndSearchButtons) {
  openSample();
  // A typed text is looked for from the top of the list and ignores the case of Cyrillic letters.
  // The two buttons go on from the marked row, down or up, and move the focus to the list. A
  // search without a match leaves the mark where it is.
  view.type(kSearchField, "мария"_cp)
      .expect("Мария", fieldText(kRecordDialog, kRecordNumberField, "    2"))
      .expect("focus stays",
              [](const kit::Model& m) {
                return m.dialog(kRecordDialog)->focus == kSearchField ? std::string() : "focus moved";
              })
      .type(kSearchField, "петров"_cp)  // middle names of rows 1 and 5 (Петровна)
      .expect("first from the top", rowSelected(kRecordDialog, kRecordList, 1))
      .button(picklist::kSearchForward)
      .expect("next one down", rowSelected(kRecordDialog, kRecordList, 5))
      .expect("focus to the list",
              [](const kit::Model& m) {
                return m.dialog(kRecordDialog)->focus == kRecordList ? std::string() : "focus elsewhere";
              })
      .button(picklist::kSearchForward)
      .expect("none further: stays", rowSelected(kRecordDialog, kRecordList, 5))
      .button(picklist::kSearchBackward)
      .expect("back up", rowSelected(kRecordDialog, kRecordList, 1))
      .type(kSearchField, "   11")  // the record number columns take part
      .expect("record 11", rowSelected(kRecordDialog, kRecordList, 11))
      .type(kSearchField, "ivan")
      .expect("Latin keeps its case: not found, stays", rowSelected(kRecordDialog, kRecordList, 11))
      .button(1);
  // The last search found nothing, so OK returns record 11, left marked by the search before it.
  EXPECT_EQ(pick(kPersonKind, kDepartedKind, kDepartedKind, 0, 36), 11);
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(PickListTest, ASearchErrorIsReportedAndNoListShown) {
  openSample();
  // A database cut short after its address blocks: the key bitmaps cannot be read.
  std::filesystem::resize_file(dir.file("vr4-03.26"), 16 * 512);
  // Nothing is scripted for the view, since the error has to end the call before a dialog appears.
  EXPECT_EQ(pickPersons(), 0);
  EXPECT_EQ(kit::model().dialog(kRecordDialog), nullptr);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(engine::EngineTestAccess::session(engine).resultCode, 0);  // shown and cleared
}

TEST_F(PickListTest, F1ShowsThePersonCardOrANoticeAndTheListGoesOn) {
  openSample();
  // F1 works on the marked row, so record 2 is marked first. The card must close back to the same
  // list, where OK still returns that record.
  view.select(kRecordList, 2)
      .key("F1")
      .expect("back in the list",
              [](const kit::Model& m) {
                return m.currentDialog() == kRecordDialog ? std::string()
                                                          : "current dialog " + std::to_string(m.currentDialog());
              })
      .button(1);
  EXPECT_EQ(pickPersons(), 2);
  ASSERT_EQ(viewer.starts().size(), 1u);
  // Compares only the leading "1|" and the path; the file size that follows is left out.
  EXPECT_EQ(viewer.starts()[0].substr(0, 2 + dir.file("PRN04.kwy").size()), "1|" + dir.file("PRN04.kwy"));
  EXPECT_NE(print_test::readFile(dir.file("PRN04.kwy")).find("Мария"_cp), std::string::npos);

  // Month records have no view of their own. F1 reaches the list as its
  // command, posted by the program.
  kit::postEvent(kit::MenuSelect, picklist::kViewCommand);
  // The command was posted before the call and waits in the queue until the list runs. The first
  // button below closes the notice, the second cancels the list.
  view.expect("notice",
              fieldText(picklist::kDisplayDialog, picklist::kDisplayFirstLine + 2, "   Тези записи нямат изглед   "_cp))
      .expect("placed",
              [](const kit::Model& m) { return m.dialog(picklist::kDisplayDialog)->x == 300 ? std::string() : "x"; })
      .button(1)
      .button(2);
  pick(kMonthKind, kMonthKind, kMonthKind, 0);
  EXPECT_EQ(kit::model().dialog(picklist::kDisplayDialog), nullptr);
  // Still the one start from the card above: the notice prints nothing.
  EXPECT_EQ(viewer.starts().size(), 1u);
  EXPECT_EQ(view.remaining(), 0u);
}

// `count` current persons named "P<n>" (record n), and one departed.
fixtures::FixtureDatabase ManyPersons(int count) {
  fixtures::FixtureDatabase fixture = fixtures::SampleCompany(3, 2026);
  fixture.persons.clear();
  // Runs one past `count`: the extra last record is the departed person, so a list of both kinds
  // has count + 1 rows.
  for (int n = 1; n <= count + 1; ++n) {
    fixtures::FixturePerson p;
    p.linom = n;
    p.person = fixtures::NewPersonImage(kPersonKind);
    // Writes through to the image in `p`, so all changes must be made before `p` is added to the
    // fixture.
    records::PersonRecord person(p.person);
    person.setFirstName("P" + std::to_string(n));
    if (n == count + 1) person.setKindKey(kDepartedKind);
    p.month = fixtures::NewPersonMonthImage();
    fixture.persons.push_back(p);
  }
  return fixture;
}

// The list shows `rows` rows from record `firstNumber` on, row `selected` marked.
std::function<std::string(const kit::Model&)> PartShown(std::size_t rows, std::string firstNumber, int selected) {
  // Captures by value, because the check runs after this function has returned. `rows` must be at
  // least 1, as the first row is read.
  return [=](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(kRecordDialog);
    const kit::Control* c = d ? d->control(kRecordList) : nullptr;
    if (c == nullptr) return "no list";
    if (c->items.size() != rows) return "rows " + std::to_string(c->items.size());
    // The record number fills the five characters from 59 on, so callers pass it padded, as in "
    // 5121".
    if (c->items.front().substr(59) != firstNumber) return "first row " + c->items.front().substr(59);
    return c->selected == selected ? std::string() : "row " + std::to_string(c->selected) + " selected";
  };
}

TEST_F(PickListTest, AtMostFiveThousandOneHundredTwentyRows) {
  // Sits right on the limit: the current persons alone fill one list, and together with the
  // departed one they exceed it by a single row.
  open(ManyPersons(5120), "vr4-03.26 ");  // 5120 current persons and one departed

  view.expect("all current", PartShown(5120, "    1", 1)).button(2);
  pick(kPersonKind, kPersonKind, kPersonKind, 0);
  EXPECT_TRUE(messages.shown.empty());  // exactly 5120: nothing to say

  // More than a list holds: parts of 5120; Cancel offers the next part, in
  // which the 5121st can be chosen.
  view.expect("the first 5120", PartShown(5120, "    1", 1))
      .button(2)
      .expect("the next part", PartShown(1, " 5121", 1))
      .button(1);
  // The second part starts again at row 1, but the value returned is the record number, not the
  // row.
  EXPECT_EQ(pickPersons(), 5121);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, picklist::TooManyRecordsText());
  EXPECT_EQ(cp1251::toUtf8(messages.shown[0].text),
            "Твърде много записи по тези критерии ??\r\n\r\nЩе покажа на части от по  5120  записа");
  EXPECT_EQ(messages.shown[0].title, "Zunta Message");
  EXPECT_EQ(messages.shown[1].text, picklist::NextPartQuestion());
  EXPECT_EQ(messages.shown[1].buttons, kit::Buttons::YesNo);

  // No to the next part cancels.
  messages.answers = {kit::Answer::Ok, kit::Answer::No};
  // The third key value differs from the call above, so no remembered row applies and the list
  // starts at record 1.
  view.expect("the first 5120 of a list of other arguments", PartShown(5120, "    1", 1)).button(2);
  EXPECT_EQ(pick(kPersonKind, kDepartedKind, kPersonKind, 0), 0);
  EXPECT_TRUE(messages.answers.empty());
  EXPECT_EQ(view.remaining(), 0u);

  // The oldest edition's form shows its first part only, with its own words.
  messages.shown.clear();
  view.button(2);
  EXPECT_EQ(picklist::PickRecordByKeys(kPersonKind, kDepartedKind, kDepartedKind, 0, 56, 0, "Изберете лице"_cp,
                                       cardView(), engine, memory, picklist::ListForm::OldestEdition),
            0);
  // Only the notice appears. Cancel ends the call at once, without the question about a next part.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(cp1251::toUtf8(messages.shown[0].text),
            "Твърде много записи по тези критерии ??\r\n\r\nЩе покажа само последните 5120 записа");
  EXPECT_EQ(view.remaining(), 0u);
}

// A person chosen in the second part: the list opens again on him, in his
// part; the search finds a person in any part and shows that part.
TEST_F(PickListTest, ListsOverFiveThousandOneHundredTwentyReopenOnThePersonLeftAndSearchEveryPart) {
  // 5130 current persons and the departed record 5131 make 5131 rows, so the second part holds
  // 5131 - 5120 = 11.
  open(ManyPersons(5130), "vr4-03.26 ");
  // Cancel on the first part leads to the second, where row 4 is record 5120 + 4 = 5124.
  view.button(2).expect("the next part", PartShown(11, " 5121", 1)).select(kRecordList, 4).button(1);
  EXPECT_EQ(pickPersons(), 5124);

  // A typed search starts at the top of the whole list, not of the part shown, so P17 leads back
  // to the first part. P512 is also contained in P5120 and P5121, which lets the forward button
  // run across the border between the parts.
  view.expect("again on P5124, in the second part", PartShown(11, " 5121", 4))
      .expect("its number", fieldText(kRecordDialog, kRecordNumberField, " 5124"))
      .type(kSearchField, "P17")
      .expect("P17 in the first part", PartShown(5120, "    1", 17))
      .type(kSearchField, "P5129")
      .expect("P5129 in the second part", PartShown(11, " 5121", 9))
      .expect("its number", fieldText(kRecordDialog, kRecordNumberField, " 5129"))
      .button(picklist::kSearchBackward)  // P5129 matches no other row above it
      .expect("stays", PartShown(11, " 5121", 9))
      .type(kSearchField, "P512")
      .expect("the first row holding P512", PartShown(5120, "    1", 512))
      .button(picklist::kSearchForward)
      .expect("P5120, the last row of the first part", PartShown(5120, "    1", 5120))
      .button(picklist::kSearchForward)
      .expect("P5121 in the second part", PartShown(11, " 5121", 1))
      .button(1);
  EXPECT_EQ(pickPersons(), 5121);

  // Sorted, the parts follow the order of the whole list: "P1", "P10",
  // "P100", "P1000", "P1001", ... The list opens on P5121 wherever he stands.
  view.expect("on P5121 in the sorted list",
              [](const kit::Model& m) -> std::string {
                // Reads the marked row instead of expecting a fixed one. `selected` counts from 1,
                // the items from 0, hence the check before the subtraction.
                const kit::Control* c = m.dialog(kRecordDialog)->control(kRecordList);
                if (c->selected < 1) return "nothing selected";
                return c->items[static_cast<std::size_t>(c->selected - 1)].substr(59) == " 5121" ? std::string()
                                                                                                 : "other row";
              })
      .button(1);
  // The place was left in the unsorted list, so it is found again by record and not by row number.
  EXPECT_EQ(pickPersons(1), 5121);
  EXPECT_EQ(view.remaining(), 0u);
  // Three calls give three notices, and only the Cancel in the first one asked about the next
  // part. Moving between parts by search asks nothing.
  EXPECT_EQ(messages.shown.size(), 4u);  // too many, each time; the next part once
}

}  // namespace
}  // namespace picklist_test
