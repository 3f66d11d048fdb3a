// The pay-slip set-up editor through the scripted kit: the rows that carry a
// pay item, a table of edits and the bytes of the record each save writes,
// an exit that drops applied edits, rows that cannot be edited, and a save
// the disk refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/pay_slip_editor.h"
#include "main/virel32/settings/pay_slip_rows.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "settings_editor_fixture.h"
#include "shared/record_io/settings_io.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;
using records::PayItemList;
using records::PayItemTables;
using namespace virel32;

constexpr int kDialog = kPaySlipDialog;

TEST(PaySlipRows, TheItemEachRowCarries) {
  const struct {
    // Zero means that the row carries no item. Otherwise the item is the row shifted by its list:
    // minus 7 for rows 9 to 22 of list 1 (9 gives 2), plus 15 for rows 1 to 11 of list 2 (11 gives
    // 26), plus 28 for rows 1 to 23 of list 3 (23 gives 51). The last four cases lie outside the
    // lists or their rows.
    int list, row, item;
  } rows[] = {{1, 1, 0},   {1, 8, 0},  {1, 9, 2},   {1, 22, 15}, {1, 23, 0}, {1, 24, 0},
              {2, 1, 16},  {2, 6, 21}, {2, 11, 26}, {2, 12, 0},  {2, 24, 0}, {3, 1, 29},
              {3, 23, 51}, {3, 24, 0}, {0, 1, 0},   {4, 1, 0},   {1, 0, 0},  {3, 25, 0}};
  for (const auto& r : rows) EXPECT_EQ(PaySlipRowItem(r.list, r.row), r.item) << r.list << "/" << r.row;
}

class PaySlipEditor : public SettingsEditorTest {
 protected:
  void SetUp() override {
    SettingsEditorTest::SetUp();
    first = record_io::SettingsRecordNumbersOf(engine.header()).payItemTables;
  }
  std::vector<std::uint8_t> stored() const { return storedBytes(first, 4); }
  // The four file records as they are on disk with `image`'s 1944 bytes in front.
  std::vector<std::uint8_t> withRecord(const records::PayItemTablesImage& image) const {
    std::vector<std::uint8_t> bytes = stored();
    std::copy_n(image.begin(), PayItemTables::kLength, bytes.begin());
    return bytes;
  }
  int first = 0;
};

// One edit and its outcome. An empty optional leaves its control untouched, so the stored value
// has to survive. The expected function makes the same change straight in the tables, which gives
// the bytes the save must write.
struct Edit {
  const char* what;
  int list, row;
  std::optional<std::string> name;  // typed into the name field (1251)
  // An entry is one above the method it stands for: entry 6 sets method 5 and entry 13 sets method
  // 12.
  int methodEntry = 0;              // 0: the combo box is left alone
  std::optional<bool> keep;
  std::array<std::optional<bool>, 5> targets{};
  std::function<void(PayItemTables&)> expected;
};

TEST_F(PaySlipEditor, EachAppliedEditIsSavedAsTheBytesOfTheRecord) {
  // Names that no row shows must come back as they were.
  {
    // The accessor writes through to the settings, so these values are in memory alone until the
    // first save takes them to the disk. Item 18 is row 3 of list 2; its method stays through the
    // first edit and gives way to 1 in the second.
    PayItemTables t(settings.payItemTables);
    t.setSpareName(1, "Резерва 1"_cp.str());
    t.setSpareName(10, "Резерва 10"_cp.str());
    t.setCalcMethod(18, records::CalcMethod::PercentOfWorkedSalary);  // no compensation row keeps such a method
  }
  const Edit edits[] = {
      {"an accrual renamed, method 5, carried over, two targets",
       1,
       9,
       "Прослужено"_cp.str(),
       6,
       true,
       {true, true, false, false, false},
       [](PayItemTables& t) {
         // Names go by the row, while the method, the keep flag and the accrual targets go by the
         // item: row 9 of list 1 is item 2.
         t.setName(PayItemList::Accruals, 9, "Прослужено"_cp.str());
         t.setCalcMethod(2, 5);
         t.setKeepForNextMonth(2, 1);
         for (int j = 1; j <= 5; ++j) t.setAccrualTarget(2, j, j <= 2 ? 1 : 0);
       }},
      {"a compensation row always keeps method 1",
       2,
       3,
       std::nullopt,
       6,
       std::nullopt,
       {},
       [](PayItemTables& t) { t.setCalcMethod(18, 1); }},
      {"trailing blanks dropped; a deduction's targets",
       3,
       5,
       "Аванс   "_cp.str(),
       0,
       false,
       {std::nullopt, std::nullopt, true, std::nullopt, false},
       [](PayItemTables& t) {
         t.setName(PayItemList::Deductions, 5, "Аванс"_cp.str());
         // Row 5 of the deductions is item 33, but its targets go by the row. Targets 1, 2 and 4
         // are left alone by the edit and must not change.
         t.setKeepForNextMonth(33, 0);
         t.setDeductionTarget(5, 3, 1);
         t.setDeductionTarget(5, 5, 0);
       }},
      {"the last compensation row, the last method",
       2,
       11,
       "Обезщ. чл.222"_cp.str(),
       13,
       true,
       {},
       [](PayItemTables& t) {
         t.setName(PayItemList::Compensations, 11, "Обезщ. чл.222"_cp.str());
         // Unlike row 3 above, this compensation row keeps the method chosen: entry 13 is saved as
         // 12 for item 26, which is row 11 plus 15.
         t.setCalcMethod(26, 12);
         t.setKeepForNextMonth(26, 1);
       }},
      {"the last deduction row, a name of 15 characters",
       3,
       23,
       "Синдикален член"_cp.str(),
       2,
       std::nullopt,
       {false, true},
       [](PayItemTables& t) {
         t.setName(PayItemList::Deductions, 23, "Синдикален член"_cp.str());
         t.setCalcMethod(51, 1);
         t.setDeductionTarget(23, 1, 0);
         t.setDeductionTarget(23, 2, 1);
       }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    // Copied anew in each pass, so the edits add up: the settings hold what the earlier saves
    // left, and the change goes into this copy only.
    records::PayItemTablesImage expected = settings.payItemTables;
    PayItemTables want(expected);
    e.expected(want);
    // Enter turns the chosen list read-only and moves the focus to the name; apply ends the edit
    // and gives the list back with the same row selected. Apply alone does not reach the disk, so
    // the save button has to follow it.
    view.expect("the lists", hasState(kDialog, kPaySlipListField + 1, kit::Enabled))
        .expect("apply unavailable", hasState(kDialog, kPaySlipApply, kit::Disabled))
        .select(kPaySlipListField + e.list, e.row)
        .key("Enter")
        .expect("edit mode", hasState(kDialog, kPaySlipListField + e.list, kit::ReadOnly))
        .expect("the focus on the name", [](const kit::Model& m) {
          return m.dialog(kDialog)->focus == kPaySlipNameEdit ? std::string() : "focus elsewhere";
        });
    if (e.name) view.type(kPaySlipNameEdit, *e.name);
    if (e.methodEntry) view.select(kPaySlipMethodCombo, e.methodEntry);
    if (e.keep)
      view.check(kPaySlipKeepBox, *e.keep)
          .expect("yes/no", shows(kDialog, kPaySlipKeepBox, *e.keep ? "Да"_cp.str() : "Не"_cp.str()));
    for (int j = 1; j <= 5; ++j)
      if (e.targets[static_cast<std::size_t>(j - 1)])
        view.check(kPaySlipTargetBox + j, *e.targets[static_cast<std::size_t>(j - 1)]);
    view.button(kPaySlipApply)
        .expect("the lists again", hasState(kDialog, kPaySlipListField + e.list, kit::Enabled))
        .expect("the row selected",
                [e](const kit::Model& m) {
                  return m.dialog(kDialog)->control(kPaySlipListField + e.list)->selected == e.row ? std::string()
                                                                                                   : "selection";
                })
        .button(kEditorSave);
    dispatch(virel32::kPaySlipCommand);
    EXPECT_EQ(view.remaining(), 0u);
    EXPECT_EQ(kit::model().dialog(kDialog), nullptr);
    // The save has to reach both the file and the settings in memory, from which the next pass
    // starts.
    EXPECT_EQ(stored(), withRecord(expected));
    EXPECT_TRUE(
        std::equal(expected.begin(), expected.begin() + PayItemTables::kLength, settings.payItemTables.begin()));
  }
  EXPECT_TRUE(messageTexts().empty());
}

TEST_F(PaySlipEditor, ExitDropsTheAppliedEditsOnDiskAndInMemory) {
  const auto before = stored();
  const records::PayItemTablesImage inMemory = settings.payItemTables;
  // Answering No on the way out must bring back the settings in memory as well as spare the disk,
  // or the program would go on with a name and a method that the record does not have.
  view.select(kPaySlipListField + 1, 10)
      .key("Enter")
      .type(kPaySlipNameEdit, "Извънреден"_cp.str())
      .select(kPaySlipMethodCombo, 3)
      .button(kPaySlipApply)
      .expect("the list shows the edit", shows(kDialog, kPaySlipListField + 1, "Извънреден"_cp.str()))
      .button(kEditorExit)
      .answer(kit::Answer::No);
  dispatch(virel32::kPaySlipCommand);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(settings.payItemTables, inMemory);
  // Esc and the close box leave the same way.
  view.select(kPaySlipListField + 3, 2)
      .key("Enter")
      .check(kPaySlipTargetBox + 1, false)
      .button(kPaySlipApply)
      .key("Esc")
      .answer(kit::Answer::No);
  dispatch(virel32::kPaySlipCommand);
  EXPECT_EQ(settings.payItemTables, inMemory);
  EXPECT_EQ(view.remaining(), 0u);
}

TEST_F(PaySlipEditor, RowsWithoutAnItemCannotBeEdited) {
  const auto before = stored();
  // These include the rows at the borders: 8 and 23 of list 1 lie on either side of its rows with
  // items, while 12 of list 2 and 24 of list 3 follow the last such row. The loop only queues the
  // steps, so all six rows are tried in one opening of the dialog.
  const struct { int list, row; } rows[] = {{1, 1}, {1, 8}, {1, 23}, {2, 12}, {2, 24}, {3, 24}};
  for (const auto& r : rows) {
    view.select(kPaySlipListField + r.list, r.row)
        .expect("the name hidden", hasState(kDialog, kPaySlipNameEdit, kit::Hidden))
        .expect("the targets hidden", hasState(kDialog, kPaySlipTargetBox + 5, kit::Hidden))
        .key("Enter")
        .expect("no edit", hasState(kDialog, kPaySlipListField + r.list, kit::Enabled))
        .expect("no apply", hasState(kDialog, kPaySlipApply, kit::Disabled));
  }
  // A row with an item shows its pane again; the deduction list has its own target texts.
  view.select(kPaySlipListField + 3, 1)
      .expect("the pane", hasState(kDialog, kPaySlipNameEdit, kit::Enabled))
      .expect("the deduction target",
              shows(kDialog, kPaySlipTargetLabel + 4, "Чл.22в ЗДДФЛ /Дан.облекчение за деца/"_cp.str()))
      .expect("nothing added to", shows(kDialog, kPaySlipAddsTo, ""))
      .expect("the header", shows(kDialog, kPaySlipPaneHeader, "П О К А З А Т Е Л --> Удръжки"_cp.str()))
      .button(kEditorSave);
  dispatch(virel32::kPaySlipCommand);
  EXPECT_EQ(view.remaining(), 0u);
  // A save without any edit must leave the same bytes.
  EXPECT_EQ(stored(), before);
}

TEST_F(PaySlipEditor, CancelShowsTheStoredValuesAgain) {
  const auto before = stored();
  // Read before the dispatch, so it is the stored name and not the one typed below.
  const std::string name(PayItemTables(settings.payItemTables).name(PayItemList::Accruals, 12));
  // Cancel has to undo both the typed name and the tick in box 4, which must be clear in the
  // stored tables for this check to hold. The second edit is opened by the focus alone and
  // cancelled too, so the save has no change to write.
  view.expect("the window's own title",
              [](const kit::Model& m) {
                return m.dialog(kDialog)->title == "VIREL32 - Настройване на ФИША"_cp.str() ? std::string() : "title";
              })
      .select(kPaySlipListField + 1, 12)
      .key("Enter")
      .type(kPaySlipNameEdit, "Друго"_cp.str())
      .check(kPaySlipTargetBox + 4)
      .button(kPaySlipCancel)
      .expect("the stored name", shows(kDialog, kPaySlipNameEdit, name))
      .expect("the stored target", isChecked(kDialog, kPaySlipTargetBox + 4, false))
      .expect("the lists again", hasState(kDialog, kPaySlipListField + 2, kit::Enabled))
      // Moving into a parameter starts an edit as Enter does.
      .focus(kPaySlipMethodCombo)
      .expect("edit mode", hasState(kDialog, kPaySlipApply, kit::Enabled))
      .button(kPaySlipCancel)
      .button(kEditorSave);
  dispatch(virel32::kPaySlipCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(kit::model().mainWindow().title, "");  // the main window's title is not the editor's
}

TEST_F(PaySlipEditor, ASaveTheDiskRefusesIsToldAndNothingIsLost) {
  const records::PayItemTablesImage atStart = settings.payItemTables;
  // The header now names a record of the engine's own blocks for the
  // tables: every transfer of them is refused.
  engine::PeriodHeader h = header();
  h.put(engine::hdr::fzOffset, 2);
  // The sum is made after the put, so that it matches the changed header when that is written.
  h.storeSum();
  WriteHeader(databasePath(), h);
  // Three messages are answered in turn: the refused save, the question on leaving and the refused
  // read-back. After the first the dialog must stay open, so that the user does not lose the
  // applied edit with the failed save.
  view.select(kPaySlipListField + 1, 9)
      .key("Enter")
      .type(kPaySlipNameEdit, "Клас"_cp.str())
      .button(kPaySlipApply)
      .button(kEditorSave)
      .answer(kit::Answer::Ok)
      .expect("still open", [](const kit::Model& m) { return m.activeDialog() == kDialog ? std::string() : "closed"; })
      .button(kEditorExit)
      .answer(kit::Answer::No)  // the edits are dropped: the read-back is refused too
      .answer(kit::Answer::Ok);
  dispatch(virel32::kPaySlipCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(messageTexts().size(), 3u);
  // With no read-back from the disk, dropping the edit must still restore the tables held at the
  // start, without the applied name.
  EXPECT_EQ(settings.payItemTables, atStart);
}

}  // namespace
}  // namespace virel32_test
