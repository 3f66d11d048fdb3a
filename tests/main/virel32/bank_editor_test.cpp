// The editor of the banks through the scripted kit: cells cut to their
// columns, the save of the record with bank 8 and the bytes after the table
// kept, and a leave without saving that writes nothing.
#include <gtest/gtest.h>

#include "main/virel32/commands.h"
#include "main/virel32/header_upkeep.h"
#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/bank_editor.h"
#include "main/virel32/settings/editor_frame.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "settings_editor_fixture.h"
#include "shared/connections/shared_resources.h"
#include "shared/connections/user_slots.h"
#include "shared/record_io/settings_io.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;
using virel32::kBankGrid;

class BankEditor : public SettingsEditorTest {
 protected:
  void SetUp() override {
    SettingsEditorTest::SetUp();
    if (HasFatalFailure()) return;
    program.settingsUnlocked = true;
    bankRecord = record_io::SettingsRecordNumbersOf(engine.header()).bankTable;
  }
  engine::Block stored() { return ReadRecord(databasePath(), bankRecord); }
  records::BankTableImage storedTable() {
    const engine::Block block = stored();
    records::BankTableImage image{};
    std::copy(block.begin(), block.begin() + image.size(), image.begin());
    return image;
  }
  int bankRecord = 0;
};

std::function<std::string(const kit::Model&)> cellShows(int column, int row, std::string text) {
  return [=](const kit::Model&) -> std::string {
    const std::string shown = kit::gridGetCell(kBankGrid, column, row);
    return shown == text ? std::string() : "the cell shows \"" + cp1251::toUtf8(shown) + "\"";
  };
}

TEST_F(BankEditor, CellsAreCutToTheirColumnsAndSaved) {
  engine::Block before = stored();
  // Bank 8 has values of its own that the editor never shows.
  {
    records::BankTableImage image{};
    std::copy(before.begin(), before.begin() + image.size(), image.begin());
    records::BankTable t(image);
    t.setBankName(8, "Осма банка"_cp.str());
    t.setFirmAccount(8, "BG80ACCOUNT");
    std::copy(image.begin(), image.begin() + records::BankTable::kLength, before.begin());
    WriteRecord(databasePath(), bankRecord, before);
  }
  records::BankTableImage expected{};
  std::copy(before.begin(), before.begin() + expected.size(), expected.begin());
  records::BankTable t(expected);
  t.setBankName(3, "ТБ Инвестбанк"_cp.str());
  t.setFirmAccount(3, "BG12IORT73751234567890");
  t.setLayoutCode(3, "ba06");
  t.setExportFileName(3, "INVEST.TXT");

  view.expect("row label",
              [](const kit::Model& m) -> std::string {
                const kit::Control* grid = m.dialog(virel32::kBankDialog)->control(kBankGrid);
                return grid && grid->rowLabels.size() == 7 && grid->rowLabels[6] == " 7." ? "" : "row labels";
              })
      // The user moves to a cell, then types into it.
      .gridCell(kBankGrid, 1, 3)
      .typeCell(kBankGrid, 1, 3, "ТБ Инвестбанк"_cp.str())
      .gridCell(kBankGrid, 2, 3)
      .typeCell(kBankGrid, 2, 3, "BG12IORT73751234567890XY")
      .gridCell(kBankGrid, 3, 3)
      .typeCell(kBankGrid, 3, 3, "ba06")
      .gridCell(kBankGrid, 4, 3)
      .typeCell(kBankGrid, 4, 3, "INVEST.TXT")
      .gridCell(kBankGrid, 1, 1)
      .expect("the account cut to 22", cellShows(2, 3, "BG12IORT73751234567890"))
      .button(virel32::kEditorSave);
  dispatch(virel32::kBanksCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(virel32::kBankDialog), nullptr);
  const engine::Block after = stored();
  EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + records::BankTable::kLength, after.begin()));
  EXPECT_TRUE(std::equal(before.begin() + records::BankTable::kLength, before.end(),
                         after.begin() + records::BankTable::kLength));
}

TEST_F(BankEditor, ExitWritesNothingAndTheNextStartShowsTheStoredValue) {
  const engine::Block before = stored();
  records::BankTableImage image{};
  std::copy(before.begin(), before.begin() + image.size(), image.begin());
  const std::string storedName = std::string(records::BankTable(image).bankName(1));
  view.typeCell(kBankGrid, 1, 1, "Друга"_cp.str())
      .gridCell(kBankGrid, 2, 1)
      .expect("the edit shown", cellShows(1, 1, "Друга                   "_cp.str()))
      .button(8)
      .answer(kit::Answer::No);  // the edit is dropped
  dispatch(virel32::kBanksCommand);
  EXPECT_EQ(stored(), before);
  view.expect("stored name again", cellShows(1, 1, storedName)).key("Esc");
  dispatch(virel32::kBanksCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(stored(), before);
}

// A cell confirmed with Enter is kept when the clerk then leaves the grid,
// by Tab or by a click on "Запис" (which moves the focus before it presses).
TEST_F(BankEditor, ACellConfirmedWithEnterIsKeptWhenTheGridIsLeft) {
  view.gridCell(kBankGrid, 1, 4)
      .typeCell(kBankGrid, 1, 4, "Четвърта"_cp.str())
      .key("Enter")
      .key("Tab")
      .expect("kept after Tab", cellShows(1, 4, "Четвърта                "_cp.str()))
      .gridCell(kBankGrid, 1, 5)
      .typeCell(kBankGrid, 1, 5, "Пета"_cp.str())
      .key("Enter")
      .focus(virel32::kEditorSave)
      .button(virel32::kEditorSave);
  dispatch(virel32::kBanksCommand);
  EXPECT_EQ(view.remaining(), 0u);
  records::BankTableImage image = storedTable();
  const records::BankTable t(image);
  EXPECT_EQ(t.bankName(4), "Четвърта                "_cp.str());
  EXPECT_EQ(t.bankName(5), "Пета                    "_cp.str());
}

// A file name longer than its column would be cut into another name: it is
// refused with a message, leaving a cell and at the save alike, and the
// stored name stays until a name that fits is typed.
TEST_F(BankEditor, AFileNameLongerThanItsColumnIsRefused) {
  view.gridCell(kBankGrid, 4, 2)
      .typeCell(kBankGrid, 4, 2, "obshtinska.txt")
      .gridCell(kBankGrid, 1, 1)
      .answer(kit::Answer::Ok)
      .expect("the stored name again", cellShows(4, 2, "dsk.txt     "))
      .gridCell(kBankGrid, 4, 2)
      .typeCell(kBankGrid, 4, 2, "obshtina.txt")
      .gridCell(kBankGrid, 4, 3)
      .typeCell(kBankGrid, 4, 3, "raiffeisen.txt")
      .button(virel32::kEditorSave)
      .answer(kit::Answer::Ok)
      .expect("still open",
              [](const kit::Model& m) { return m.dialog(virel32::kBankDialog) ? std::string() : "the editor closed"; })
      .gridCell(kBankGrid, 4, 3)
      .typeCell(kBankGrid, 4, 3, "raif.txt")
      .button(virel32::kEditorSave);
  dispatch(virel32::kBanksCommand);
  EXPECT_EQ(view.remaining(), 0u);
  records::BankTableImage image = storedTable();
  const records::BankTable t(image);
  EXPECT_EQ(t.exportFileName(2), "obshtina.txt");
  EXPECT_EQ(t.exportFileName(3), "raif.txt    ");
  EXPECT_EQ(messageTexts(),
            (std::vector<std::string>{cp1251::toUtf8(virel32::LongBankFileNameText("obshtinska.txt")),
                                      cp1251::toUtf8(virel32::LongBankFileNameText("raiffeisen.txt"))}));
  EXPECT_EQ(cp1251::toUtf8(virel32::LongBankFileNameText("obshtinska.txt")),
            "Името на файла \"obshtinska.txt\" е по-дълго от 12 знака и не е прието: съкратено, то би назовало "
            "друг файл.\r\nВъведете име до 12 знака.");
}

}  // namespace
}  // namespace virel32_test
