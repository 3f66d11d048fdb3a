// A firm started by the administrator's command: the main program opens its
// first database, and the clerk's first person gets the first personal number
// and the month record beside it, in the groups, shops and accounts the
// database has before any is named.
#include <gtest/gtest.h>

#include <filesystem>

#include "main/virel32/menu_commands.h"
#include "main/virel32/personnel/personnel_fields.h"
#include "platform/os/cp1251.h"
#include "shared/engine/check_database.h"
#include "shared/engine/data_record.h"
#include "shared/fixtures/new_firm.h"
#include "shared/picklist/pick_list.h"
#include "shared/text/field.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;

using picklist::kKeyValueList;

class NewFirm : public Virel32Test {
 protected:
  NewFirm() {
    std::filesystem::remove(databasePath());
    EXPECT_EQ(fixtures::BuildDatabase(dataDir.path(), fixtures::NewFirmDatabase(5, 2026, "Нова фирма"_cp)), 0);
  }
  void expectNumber(const std::string& shown) {
    view.expect("the personal number", [shown](const kit::Model& m) -> std::string {
      const kit::Control* c = m.dialog(virel32::kPersonnelDialog)->control(virel32::kNumberField);
      return c->text == shown ? std::string() : "reads \"" + c->text + "\"";
    });
  }
};

TEST_F(NewFirm, TheFirstPersonGetsTheFirstNumber) {
  passSplash();
  view.menu(virel32::kAddPersonCommand);
  expectNumber("    1");
  view.focus(virel32::kFirstNameField).type(virel32::kFirstNameField, "Петър"_cp);
  for (int keyField : {virel32::kGroupField, virel32::kShopField, virel32::kAccountField})
    view.focus(keyField).select(kKeyValueList, 1).button(1);
  view.button(virel32::kPersonnelSaveButton);
  expectNumber("    2");
  view.button(virel32::kPersonnelLeaveButton);
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{});

  EXPECT_EQ(engine::checkDatabase(databasePath(), {.closed = true}), std::vector<std::string>{});
  engine::RecordEngine reader;
  reader.setWorkFolder(dataDir.path());
  ASSERT_TRUE(reader.Defin({.databaseName = kDatabaseField, .userSlot = 16, .reporter = &dialogs::kitReporter()}).ok());
  ASSERT_TRUE(reader.ReadK(1).ok());
  EXPECT_EQ(engine::recordClass(reader.record()), 1);
  ASSERT_TRUE(reader.ReadK(1 + fixtures::kNewFirmMonthRecordOffset).ok());
  EXPECT_EQ(engine::recordClass(reader.record()), 2);
  EXPECT_EQ(reader.header().get(engine::hdr::Records), 2);
  reader.EndP().ignore();
}

}  // namespace
}  // namespace virel32_test
