// The renaming of groups, shops and accounts through the scripted kit: the
// headings and numbers shown, several names written one after the other, and
// the names read back from the key bitmaps and from the pick list.
#include <gtest/gtest.h>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/rename_entries.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "settings_editor_fixture.h"
#include "shared/picklist/pick_list.h"
#include "support/other_user.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::OtherUser;

namespace {

using namespace cp1251::literals;

TEST(RenameTexts, HeadingTitleAndNumber) {
  EXPECT_EQ(virel32::RenameModeText(1), "Преименуване на група   "_cp.str());
  EXPECT_EQ(virel32::RenameModeText(2), "Преименуване на цех     "_cp.str());
  EXPECT_EQ(virel32::RenameModeText(3), "Преименуване на сметка  "_cp.str());
  EXPECT_EQ(virel32::RenamePickTitle(1), " Изберете  група    "_cp.str());
  EXPECT_EQ(virel32::RenamePickTitle(2).size(), 20u);
  EXPECT_EQ(virel32::RenamePickTitle(2).substr(11, 8), "цех     "_cp.str());
  EXPECT_EQ(virel32::RenameNumberText(41, 41), "  1");
  EXPECT_EQ(virel32::RenameNumberText(50, 41), " 10");
}

std::function<std::string(const kit::Model&)> fieldText(int dialog, int field, std::string text) {
  return [=](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(dialog);
    if (!d) return "dialog " + std::to_string(dialog) + " is not loaded";
    const kit::Control* c = d->control(field);
    if (!c) return "no field " + std::to_string(field);
    return c->text == text ? std::string() : "the field reads \"" + cp1251::toUtf8(c->text) + "\"";
  };
}

class Rename : public SingleUserCommandTest {
 protected:
  void SetUp() override {
    SingleUserCommandTest::SetUp();
    program.settingsUnlocked = true;
  }
  // The stored name of key value k, from page 0 of its key bitmap.
  std::string storedName(int k) {
    const engine::Block page = ReadRecord(databasePath(), engine.layout().bitmapPageRecord(k, 0));
    return std::string(page.begin(), page.begin() + 20);
  }
};

TEST_F(Rename, SeveralShopsGetNewNamesUntilTheListIsLeft) {
  const int first = engine.header().get(engine::hdr::classFirstKey, 2);
  const std::string untouched = storedName(first + 2);
  view.expect("heading",
              fieldText(virel32::kRenameDialog, virel32::kRenameHeading, "Преименуване на цех     "_cp.str()))
      .select(picklist::kKeyValueList, 2)
      .button(1)
      .expect("number", fieldText(virel32::kRenameDialog, virel32::kRenameNumber, "  2"))
      .expect("number again", fieldText(virel32::kRenameDialog, virel32::kRenameNumberAgain, "  2"))
      .expect("new name blank", fieldText(virel32::kRenameDialog, virel32::kRenameNewName, std::string(20, ' ')))
      .type(virel32::kRenameNewName, "Склад Север"_cp.str())
      .button(1)
      .select(picklist::kKeyValueList, 10)
      .button(1)
      .expect("tenth", fieldText(virel32::kRenameDialog, virel32::kRenameNumber, " 10"))
      .type(virel32::kRenameNewName, "")
      .button(1)
      .select(picklist::kKeyValueList, 4)
      .button(1)
      .type(virel32::kRenameNewName, "Не се пише"_cp.str())
      .button(2);  // leaves without writing
  dispatch(virel32::kRenameShopsCommand);
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_EQ(kit::model().dialog(virel32::kRenameDialog), nullptr);
  EXPECT_EQ(storedName(first + 1), "Склад Север         "_cp.str());
  EXPECT_EQ(storedName(first + 9), std::string(20, ' '));
  EXPECT_EQ(storedName(first + 2), untouched);

  // The list shows the new name; cancelling it leaves the dialog at once.
  view.expect("heading",
              fieldText(virel32::kRenameDialog, virel32::kRenameHeading, "Преименуване на група   "_cp.str()))
      .button(2);
  dispatch(virel32::kRenameGroupsCommand);
  std::string shown;
  view.select(picklist::kKeyValueList, 2).button(1);
  EXPECT_EQ(picklist::LookGr(2, 0, "x", &shown, engine), first + 1);
  EXPECT_EQ(shown, "Склад Север         "_cp.str());
}

// A group named with "«»", "№" and a dash: the lists and the report headings
// show names through the DOS-to-Windows shift, which would make letters of
// those signs ("лСклады ╣2"); they are stored plain.
TEST_F(Rename, SignsOfTheCodePageAreStoredPlain) {
  const int first = engine.header().get(engine::hdr::classFirstKey, 1);
  view.select(picklist::kKeyValueList, 1)
      .button(1)
      .type(virel32::kRenameNewName, "«Склад» №2 – Юг"_cp.str())
      .button(1)
      .button(2);
  dispatch(virel32::kRenameGroupsCommand);
  EXPECT_EQ(storedName(first), "\"Склад\" N2 - Юг     "_cp.str());
  std::string shown;
  view.select(picklist::kKeyValueList, 1).button(1);
  EXPECT_EQ(picklist::LookGr(1, 0, "x", &shown, engine), first);
  EXPECT_EQ(shown, "\"Склад\" N2 - Юг     "_cp.str());
}

TEST_F(Rename, RefusedWhileAnotherUserWorks) {
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  view.answer(kit::Answer::Ok);
  dispatch(virel32::kRenameAccountsCommand);
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0], "Тази дейност е достъпна, когато е включен само един потребител");
  EXPECT_EQ(kit::model().dialog(virel32::kRenameDialog), nullptr);
}

}  // namespace
}  // namespace virel32_test
