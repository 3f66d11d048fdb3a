// Every enabled command of the settings menu and of the settings panel 107,
// chosen as a user would in the running main program, either opens its own
// window or says in a message why it cannot run: before the settings access,
// while another user works, and after the access.
#include <gtest/gtest.h>

#include <crypt.h>

#include <map>
#include <memory>
#include <set>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/bank_editor.h"
#include "main/virel32/settings/company_data_editor.h"
#include "main/virel32/settings/other_parameters_editor.h"
#include "main/virel32/settings/pay_slip_editor.h"
#include "main/virel32/settings/settings_access.h"
#include "main/virel32/settings/tax_table_editor.h"
#include "platform/kit/model.h"
#include "platform/os/cp1251.h"
#include "shared/picklist/pick_list.h"
#include "support/other_user.h"
#include "virel32_fixture.h"

namespace virel32_test {

using testing_support::OtherUser;

namespace {

using namespace cp1251::literals;

using virel32::kSettingsButton;
using virel32::kSettingsPanel;
constexpr int kAccess = virel32::kSettingsAccessCommand;
const std::string kSingleUserText = "Тази дейност е достъпна, когато е включен само един потребител";

// What a command does: opens this dialog (Esc leaves it) or shows this message.
struct Outcome {
  // Zero means that no dialog opens and the message is expected instead. An outcome written with a
  // dialog number alone leaves the message empty and unused.
  int dialog = 0;
  std::string message;  // UTF-8
};

std::string hashOf(const std::string& password) {
  auto data = std::make_unique<crypt_data>();
  return crypt_r(password.c_str(), "$6$settingscmds$", data.get());
}

// Finds the settings menu by its contents: the popup that directly holds the access command, at
// whatever depth it lies. It returns the popup itself, so the caller can go through all its items,
// or nullptr when none holds the command.
const kit::MenuItem* settingsPopup(const std::vector<kit::MenuItem>& items) {
  for (const kit::MenuItem& item : items) {
    if (!item.popup) continue;
    for (const kit::MenuItem& inner : item.items)
      if (inner.command == kAccess) return &item;
    if (const kit::MenuItem* found = settingsPopup(item.items)) return found;
  }
  return nullptr;
}

class SettingsCommands : public Virel32Test {
 protected:
  SettingsCommands() { writeSettings("settings_access_password = " + hashOf("zunta1") + "\n"); }

  // The enabled items of the settings menu and buttons of panel 107 are
  // exactly those of `outcomes`; then each is chosen both ways.
  void chooseEveryCommand(const std::map<int, Outcome>& outcomes) {
    // The keys of the map are the full list of what may be enabled. Menu items and panel buttons
    // use the same command numbers, so one set serves both checks.
    std::set<int> commands;
    for (const auto& [command, outcome] : outcomes) commands.insert(command);
    view.expect("the enabled menu items", [commands](const kit::Model& m) -> std::string {
      std::set<int> enabled;
      // The popup is used without a null check, so the menu must hold the access command.
      // Separators are left out because they are no commands.
      for (const kit::MenuItem& item : settingsPopup(m.mainWindow().menuItems)->items)
        if (!item.separator && item.enabled) enabled.insert(item.command);
      // Whole sets are compared, so a command that is missing fails the step just as one too many
      // does.
      return enabled == commands ? std::string() : "other menu items are enabled";
    });
    view.button(kSettingsButton);
    view.expect("the enabled buttons of the panel", [commands](const kit::Model& m) -> std::string {
      std::set<int> enabled;
      for (const kit::Control& c : m.dialog(kSettingsPanel)->controls)
        if (c.kind == kit::ControlKind::PushButton && c.state == kit::Enabled) enabled.insert(c.id);
      return enabled == commands ? std::string() : "other buttons of the panel are enabled";
    });
    // Closes the panel again, because the first choice below is made from the menu.
    view.key("Esc");
    // This only queues steps; nothing is chosen until run(). Each command is tried twice, so six
    // outcomes give twelve choices, in ascending order of the command numbers.
    for (const auto& [command, outcome] : outcomes) {
      for (bool fromPanel : {false, true}) {
        const std::string how = std::to_string(command) + (fromPanel ? " from the panel" : " from the menu");
        if (fromPanel)
          view.button(kSettingsButton).button(command);
        else
          view.menu(command);
        if (outcome.dialog != 0) {
          // The dialog number is copied into the check. The callers pass the map as a temporary,
          // which is gone by the time run() plays the script.
          view.expect(how + " opens its window", [dialog = outcome.dialog](const kit::Model& m) {
            return m.activeDialog() == dialog ? std::string() : "in front: " + std::to_string(m.activeDialog());
          });
          view.key("Esc");
        } else {
          view.answer(kit::Answer::Ok);
          // The check looks at the recorded messages and not at the model. The list grows through
          // the whole test, so only the newest text is compared.
          at(how + " says why", [this, text = outcome.message]() -> std::string {
            const auto texts = messageTexts();
            return !texts.empty() && texts.back() == text ? std::string() : "no message \"" + text + "\"";
          });
        }
        // Whichever way the command was chosen, the main window must be in front before the next
        // one. A panel left open would fail here and not disturb a later step.
        view.expect(how + ": the face again", [](const kit::Model& m) {
          return m.activeDialog() == virel32::kFaceDialog ? std::string()
                                                          : "in front: " + std::to_string(m.activeDialog());
        });
      }
    }
  }
  // Queues the steps that unlock the settings. They have to follow passSplash and come before the
  // steps that count on the renaming commands.
  void giveAccess() { view.menu(kAccess).type(virel32::kSettingsPasswordField, "zunta1").key("Enter"); }
};

TEST_F(SettingsCommands, EachOpensItsWindowOrSaysWhyNot) {
  passSplash();
  // The single user, before the settings access: the editors open.
  chooseEveryCommand({{virel32::kOtherParametersCommand, {virel32::kOtherParametersDialog}},
                      {virel32::kCompanyDataCommand, {virel32::kCompanyDataDialog}},
                      {virel32::kPaySlipCommand, {virel32::kPaySlipDialog}},
                      {virel32::kTaxTableCommand, {virel32::kTaxTableDialog}},
                      {virel32::kBanksCommand, {virel32::kBankDialog}},
                      {kAccess, {virel32::kSettingsAccessDialog}}});
  // After it: the renaming too, the access itself no more; the sample
  // database is in euro, so the conversion stays grayed.
  giveAccess();
  // Eight commands now: the access has dropped out and three for renaming have joined. Those open
  // the pick list first, so its dialog is expected and not the one where the new name is typed.
  chooseEveryCommand({{virel32::kOtherParametersCommand, {virel32::kOtherParametersDialog}},
                      {virel32::kCompanyDataCommand, {virel32::kCompanyDataDialog}},
                      {virel32::kPaySlipCommand, {virel32::kPaySlipDialog}},
                      {virel32::kTaxTableCommand, {virel32::kTaxTableDialog}},
                      {virel32::kBanksCommand, {virel32::kBankDialog}},
                      {virel32::kRenameGroupsCommand, {picklist::kKeyValueDialog}},
                      {virel32::kRenameShopsCommand, {picklist::kKeyValueDialog}},
                      {virel32::kRenameAccountsCommand, {picklist::kKeyValueDialog}}});
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  // Nothing left over means that the program did not end before the script was played through.
  EXPECT_EQ(view.remaining(), 0u);
  EXPECT_TRUE(messageTexts().empty());
}

TEST_F(SettingsCommands, WhileAnotherUserWorksTheEditorsSaySo) {
  // The second user stays connected until the end of the test, and so during the whole of run().
  // If the connection failed, the editors would open and the test would prove nothing, hence the
  // assertion.
  OtherUser other(dataDir.path(), kDatabaseField);
  ASSERT_TRUE(other.connected());
  passSplash();
  // The editors stay enabled and refuse only when chosen. The access dialog opens all the same, as
  // it does not need the user to be alone.
  chooseEveryCommand({{virel32::kOtherParametersCommand, {0, kSingleUserText}},
                      {virel32::kCompanyDataCommand, {0, kSingleUserText}},
                      {virel32::kPaySlipCommand, {0, kSingleUserText}},
                      {virel32::kTaxTableCommand, {0, kSingleUserText}},
                      {virel32::kBanksCommand, {0, kSingleUserText}},
                      {kAccess, {virel32::kSettingsAccessDialog}}});
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(view.remaining(), 0u);
}

}  // namespace
}  // namespace virel32_test
