/*
 * Drives the dialog that lets the user choose one key value of a class, by row or by typed
 * ordinal. Each test first queues its checks and inputs in the scripted view and then makes the
 * call, which plays them while the dialog is open and returns the key value, or 0 for no choice.
 * The engine's header supplies the range of each class and keeps its current key, so one choice
 * affects the next call. A final check that no script steps remain proves that the dialog really
 * ran through them.
 */
#include <gtest/gtest.h>

#include "pick_list_fixture.h"
#include "platform/os/cp1251.h"
#include "shared/engine/engine_test_access.h"
#include "shared/engine/period_header.h"

namespace picklist_test {
namespace {

using namespace cp1251::literals;
using picklist::kKeyValueDialog;
using picklist::kKeyValueList;
using picklist::kKeyValueOrdinal;

class LookGrTest : public PickListTest {
 protected:
  // The base class loads the dialogs and installs the view; only then is the database opened.
  void SetUp() override {
    PickListTest::SetUp();
    openSample();
  }
  int look(int keyClass, int preselected, std::string* name = nullptr) {
    return picklist::LookGr(keyClass, preselected, "Изберете група"_cp, name, engine, &refusal);
  }
  // Keeps its value between calls, so a test that expects no refusal after an earlier one has to
  // reset it.
  engine::Status refusal;
};

TEST_F(LookGrTest, RowsOfOrdinalAndNameAndTheChoice) {
  // Class 2: the shops, key values 41..80; the first three have names.
  view.expect("rows", control(kKeyValueDialog, kKeyValueList,
                              [](const kit::Control& c) {
                                // A check passes by returning an empty string; other text
                                // describes the failure.
                                if (c.items.size() != 40) return "rows " + std::to_string(c.items.size());
                                if (c.items[1] != "2    "_cp.str() + "Магазин 1           "_cp.str())
                                  return "row 2: " + cp1251::toUtf8(c.items[1]);
                                // A row is five characters of ordinal and twenty of name; a key
                                // value without a name gets blanks, not a shorter row.
                                if (c.items[3] != "4    " + std::string(20, ' '))
                                  return "row 4: " + cp1251::toUtf8(c.items[3]);
                                return c.items[39].substr(0, 5) == "40   " ? std::string() : "row 40";
                              }))
      .expect("current key preselected", rowSelected(kKeyValueDialog, kKeyValueList, 1))
      .expect("its ordinal", fieldText(kKeyValueDialog, kKeyValueOrdinal, "1   "))
      .select(kKeyValueList, 2)
      .expect("ordinal follows", fieldText(kKeyValueDialog, kKeyValueOrdinal, "2   "))
      .button(1);
  std::string name = "unchanged";
  // Rows count from 1 within the class, so row 2 of the class starting at 41 is key value 42.
  EXPECT_EQ(look(2, 0, &name), 42);
  EXPECT_EQ(name, "Магазин 1           "_cp.str());
  EXPECT_EQ(engine.classCurrentKey(2), 42);
  EXPECT_EQ(kit::model().dialog(kKeyValueDialog), nullptr);

  // The class's current key is now the preselection; Cancel gives 0 and blanks.
  view.expect("current key", rowSelected(kKeyValueDialog, kKeyValueList, 2)).button(2);
  // Cancel overwrites the name left by the previous choice but does not touch the class's current
  // key.
  EXPECT_EQ(look(2, 0, &name), 0);
  EXPECT_EQ(name, std::string(20, ' '));
  EXPECT_EQ(engine.classCurrentKey(2), 42);
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(LookGrTest, PreselectionInsideAndOutsideTheClass) {
  // Class 1 covers the key values 1..40, so 40 is the last one accepted, while 41, 999 and -5 fall
  // back to row 1.
  const std::pair<int, int> cases[] = {{3, 3}, {40, 40}, {41, 1}, {999, 1}, {-5, 1}};
  for (auto [preselected, row] : cases) {
    view.expect("preselected row", rowSelected(kKeyValueDialog, kKeyValueList, row)).button(2);
    look(1, preselected);
  }
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(LookGrTest, TypedOrdinalsSelectTheirRow) {
  // A typed text marks the first row whose ordinal contains it, so 0 finds 10. The steps share one
  // open dialog, and each depends on the row left marked by the one before: 05 and later misses
  // leave row 10.
  view.type(kKeyValueOrdinal, "2")
      .expect("row 2", rowSelected(kKeyValueDialog, kKeyValueList, 2))
      .expect("ordinal shown", fieldText(kKeyValueDialog, kKeyValueOrdinal, "2   "))
      .type(kKeyValueOrdinal, "0")
      .expect("first ordinal holding 0", rowSelected(kKeyValueDialog, kKeyValueList, 10))
      .type(kKeyValueOrdinal, "05")
      .expect("no ordinal holds 05: blanked", fieldText(kKeyValueDialog, kKeyValueOrdinal, ""))
      .expect("selection stays", rowSelected(kKeyValueDialog, kKeyValueList, 10))
      .type(kKeyValueOrdinal, "41")
      .expect("beyond the class: kept", fieldText(kKeyValueDialog, kKeyValueOrdinal, "41"))
      .type(kKeyValueOrdinal, "x")
      .expect("not a number: kept", fieldText(kKeyValueDialog, kKeyValueOrdinal, "x"))
      .expect("cursor in the field",
              [](const kit::Model& m) {
                return m.dialog(kKeyValueDialog)->focus == kKeyValueOrdinal ? std::string() : "focus elsewhere";
              })
      .type(kKeyValueOrdinal, "33")
      .button(1);
  EXPECT_EQ(look(1, 0), 33);
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(LookGrTest, PlacedFromTheRightOfTheScreen) {
  // The first two places are the screen width less 370, as in 1280 - 370 = 910. At 1900 another
  // 150 is taken off, giving 1380.
  const std::pair<int, int> cases[] = {{1280, 910}, {1600, 1230}, {1900, 1900 - 370 - 100 - 50}};
  for (auto [screen, x] : cases) {
    view.setScreen(screen, 1024);
    view.expect("x",
                [x = x](const kit::Model& m) {
                  return m.dialog(kKeyValueDialog)->x == x ? std::string()
                                                           : "x " + std::to_string(m.dialog(kKeyValueDialog)->x);
                })
        .button(2);
    look(3, 0);
  }
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(LookGrTest, AStrangeClassIsRefusedAndAnEmptyClassCountsAsCancel) {
  std::string name = "unchanged";
  EXPECT_EQ(look(6, 0, &name), 0);  // the sample has five classes
  EXPECT_EQ(refusal.cause(), 101);
  EXPECT_EQ(name, std::string(20, ' '));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "A Strange Class =     6");
  EXPECT_EQ(messages.shown[0].title, "LookGr Error");
  EXPECT_EQ(kit::model().dialog(kKeyValueDialog), nullptr);
  // Class 0 lies below the range and is refused too, here without a name to fill.
  EXPECT_EQ(look(0, 0), 0);

  // Clears the 101 of the strange class, so that the last check speaks for the empty class alone.
  refusal = engine::Status();
  // A last key one below the first makes the range empty.
  engine::EngineTestAccess::header(engine).put(engine::hdr::classLastKey, 4,
                                               engine.header().get(engine::hdr::classFirstKey, 4) - 1);
  view.expect("empty", control(kKeyValueDialog, kKeyValueList,
                               [](const kit::Control& c) { return c.items.empty() ? std::string() : "rows"; }))
      .button(1);
  // The script presses OK, yet with no row to choose the answer is that of Cancel, and no refusal
  // is recorded.
  EXPECT_EQ(look(4, 0, &name), 0);
  EXPECT_EQ(name, std::string(20, ' '));
  EXPECT_EQ(refusal.cause(), 0);
}

}  // namespace
}  // namespace picklist_test
