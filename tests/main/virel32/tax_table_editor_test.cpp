// The editor of the income-tax table: the ranges of bounds, taxes and
// percentages, the bounds kept ascending, the walk of Enter, and through the
// scripted kit the save of the record, byte for byte, and a leave without it.
#include <gtest/gtest.h>

#include <cstring>

#include "main/virel32/commands.h"
#include "main/virel32/header_upkeep.h"
#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/editor_frame.h"
#include "main/virel32/settings/tax_table_editor.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "settings_editor_fixture.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/user_slots.h"
#include "shared/record_io/settings_io.h"
#include "shared/text/fixed_format.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;
using virel32::kTaxBaseField;
using virel32::kTaxRateField;
using virel32::kTaxUpperBoundField;

// Bounds 0, 1000, 2000, ... 14000 (bracket 15 open), base 0, rate 0.
records::TaxTableImage steppedTable() {
  records::TaxTableImage image{};
  records::TaxTable t(image);
  for (int j = 1; j <= 16; ++j) t.setBracketBound(j, 1000.0 * (j - 1));
  return image;
}

TEST(TaxTableEntries, RangesAndTheAscendingBounds) {
  records::TaxTableImage image = steppedTable();
  records::TaxTable t(image);
  virel32::TakeTaxTableEntry(kTaxRateField + 2, "10", t);
  for (int j = 2; j <= 15; ++j) EXPECT_FLOAT_EQ(t.bracketRate(j), 10.f) << j;
  EXPECT_FLOAT_EQ(t.bracketRate(1), 0.f);
  virel32::TakeTaxTableEntry(kTaxRateField + 5, "100", t);
  EXPECT_FLOAT_EQ(t.bracketRate(5), 10.f);
  virel32::TakeTaxTableEntry(kTaxRateField + 5, "99.99", t);
  EXPECT_FLOAT_EQ(t.bracketRate(5), 99.99f);
  EXPECT_FLOAT_EQ(t.bracketRate(15), 99.99f);
  EXPECT_FLOAT_EQ(t.bracketRate(4), 10.f);

  // Row 3 runs from 2000: an upper bound below it is refused.
  virel32::TakeTaxTableEntry(kTaxUpperBoundField + 3, "1999", t);
  EXPECT_DOUBLE_EQ(t.bracketBound(4), 3000);
  virel32::TakeTaxTableEntry(kTaxUpperBoundField + 3, "10000001", t);
  EXPECT_DOUBLE_EQ(t.bracketBound(4), 3000);
  // Raised above the next bounds, it lifts them one cent apart.
  virel32::TakeTaxTableEntry(kTaxUpperBoundField + 3, "4500", t);
  EXPECT_DOUBLE_EQ(t.bracketBound(4), 4500);
  EXPECT_NEAR(t.bracketBound(5), 4500.01, 1e-9);
  EXPECT_DOUBLE_EQ(t.bracketBound(6), 5000);

  // Row 2 starts at 1000 here; with the bounds of a table starting at 0 a
  // tax of 50 for row 2 is refused only when the row starts at 0.
  records::TaxTableImage zeroImage{};
  records::TaxTable zero(zeroImage);
  virel32::TakeTaxTableEntry(kTaxBaseField + 2, "50.00", zero);
  EXPECT_DOUBLE_EQ(zero.bracketBase(2), 0);
  virel32::TakeTaxTableEntry(kTaxBaseField + 2, "50.00", t);
  EXPECT_DOUBLE_EQ(t.bracketBase(2), 50);
  virel32::TakeTaxTableEntry(kTaxBaseField + 2, "-1", t);
  EXPECT_DOUBLE_EQ(t.bracketBase(2), 50);
  // Row 1's tax and row 15's bound are not typed.
  virel32::TakeTaxTableEntry(kTaxBaseField + 1, "5", t);
  EXPECT_DOUBLE_EQ(t.bracketBase(1), 0);

  EXPECT_EQ(virel32::TaxLowerBoundText(1, t), "От        0.00 до "_cp.str());
  EXPECT_EQ(virel32::TaxLowerBoundText(2, t), "От     1000.01 до "_cp.str());
  EXPECT_EQ(virel32::TaxTableFieldText(kTaxUpperBoundField + 15, t), "н а г о р е"_cp.str());
  EXPECT_EQ(virel32::TaxTableFieldText(kTaxBaseField + 1, t), "н е о б л а г а е м а"_cp.str());
  EXPECT_EQ(virel32::TaxTableFieldText(kTaxRateField + 5, t), " 99.99");
}

// An amount reads the same in the editor as on every printed page: the
// editor writes it in the reports' own notation, halves away from zero,
// decimal halves that a binary double holds a hair below them counted as
// halves, no minus sign on a zero, asterisks when it does not fit.
TEST(TaxTableEntries, AmountsShowAsTheReportsWriteThem) {
  const struct {
    double value;
    const char* shown;  // F11.2
  } cases[] = {
      {1234.125, "    1234.13"},      {-1234.125, "   -1234.13"},   {0.125, "       0.13"},
      {2.675, "       2.68"},         {1.005, "       1.01"},       {4.35 + 0.005, "       4.36"},
      {100.1 + 0.005, "     100.11"}, {0.0, "       0.00"},         {-0.0, "       0.00"},
      {-0.001, "       0.00"},        {9999999.995, "10000000.00"}, {123456789.0, "***********"},
  };
  for (const auto& c : cases) {
    records::TaxTableImage image = steppedTable();
    records::TaxTable t(image);
    t.setBracketBound(3, c.value);  // row 2's upper bound, row 3's lower
    t.setBracketBase(2, c.value);
    const std::string shown = virel32::TaxTableFieldText(kTaxUpperBoundField + 2, t);
    EXPECT_EQ(shown, c.shown) << c.value;
    EXPECT_EQ(shown, text::FixedLine().f(11, 2, c.value).str()) << c.value;
    EXPECT_EQ(virel32::TaxTableFieldText(kTaxBaseField + 2, t), text::FixedLine().f(10, 2, c.value).str()) << c.value;
  }
}

TEST(TaxTableEntries, EnterWalksTheTable) {
  const struct {
    int from, to;
  } steps[] = {{kTaxUpperBoundField + 1, kTaxUpperBoundField + 2},
               {kTaxUpperBoundField + 2, kTaxBaseField + 2},
               {kTaxBaseField + 2, kTaxRateField + 2},
               {kTaxRateField + 2, kTaxUpperBoundField + 3},
               {kTaxRateField + 14, kTaxBaseField + 15},
               {kTaxRateField + 15, kTaxUpperBoundField + 1}};
  for (const auto& s : steps) EXPECT_EQ(virel32::NextTaxTableField(s.from), s.to) << s.from;
}

class TaxTableEditor : public SettingsEditorTest {
 protected:
  void SetUp() override {
    SettingsEditorTest::SetUp();
    if (HasFatalFailure()) return;
    program.settingsUnlocked = true;
    taxRecord = record_io::SettingsRecordNumbersOf(engine.header()).taxTable;
  }
  engine::Block stored() { return ReadRecord(databasePath(), taxRecord); }
  int taxRecord = 0;
};

TEST_F(TaxTableEditor, EntriesAreSavedByteForByte) {
  const engine::Block before = stored();
  records::TaxTableImage expected{};
  std::memcpy(expected.data(), before.data(), expected.size());
  records::TaxTable t(expected);
  virel32::TakeTaxTableEntry(kTaxRateField + 3, "12.5", t);
  const std::string upper = std::to_string(static_cast<long long>(t.bracketBound(3))) + ".5";
  virel32::TakeTaxTableEntry(kTaxUpperBoundField + 2, upper, t);

  view.expect("heading",
              [](const kit::Model& m) -> std::string {
                const kit::Control* c = m.dialog(virel32::kTaxTableDialog)->control(virel32::kTaxTableHeading);
                return c->text == "Т а б л и ц а  за облагане на доходите"_cp.str() ? "" : "heading";
              })
      .focus(kTaxRateField + 3)
      .type(kTaxRateField + 3, "12,5")
      .key("Enter")
      .focus(kTaxRateField + 4)
      .type(kTaxRateField + 4, "100")
      .key("Enter")
      .focus(kTaxUpperBoundField + 2)
      .type(kTaxUpperBoundField + 2, upper)
      .button(virel32::kEditorSave);
  dispatch(virel32::kTaxTableCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(virel32::kTaxTableDialog), nullptr);
  const engine::Block after = stored();
  EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + records::TaxTable::kLength, after.begin()));
  EXPECT_TRUE(std::equal(before.begin() + records::TaxTable::kLength, before.end(),
                         after.begin() + records::TaxTable::kLength));
}

TEST_F(TaxTableEditor, EscapeWritesNothing) {
  const engine::Block before = stored();
  view.focus(kTaxRateField + 2).type(kTaxRateField + 2, "33").key("Enter").key("Esc").answer(kit::Answer::No);
  dispatch(virel32::kTaxTableCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(virel32::kTaxTableDialog), nullptr);
  EXPECT_EQ(stored(), before);
  // Nothing changed: no question.
  view.key("Esc");
  dispatch(virel32::kTaxTableCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(view.messageBoxes().size(), 1u);
}

// Esc, the exit button and the close box with edits not saved ask first:
// "Cancel" stays in the editor, "Yes" saves as the save button does.
TEST_F(TaxTableEditor, LeavingWithEditsAsksAndSavesOrStays) {
  const engine::Block before = stored();
  view.focus(kTaxRateField + 2)
      .type(kTaxRateField + 2, "33")
      .close()
      .answer(kit::Answer::Cancel)
      .expect("still in the editor",
              [](const kit::Model& m) {
                return m.activeDialog() == virel32::kTaxTableDialog ? std::string() : "the editor is closed";
              })
      .button(8)
      .answer(kit::Answer::Yes);
  dispatch(virel32::kTaxTableCommand);
  EXPECT_EQ(view.remaining(), 0u);
  ASSERT_EQ(view.messageBoxes().size(), 2u);
  EXPECT_EQ(view.messageBoxes()[0].request.text, "Данните не са записани!\rДа ги запиша ли?"_cp.str());
  EXPECT_NE(stored(), before);
}

}  // namespace
}  // namespace virel32_test
