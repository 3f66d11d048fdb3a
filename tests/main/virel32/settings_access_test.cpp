// The settings access: the password, kept in the installation's settings only
// as a salted hash, unlocks the settings commands of the menu and of the
// settings panel for the rest of the run; a wrong one changes nothing.
#include <gtest/gtest.h>

#include <crypt.h>

#include <memory>

#include "main/virel32/menu_commands.h"
#include "main/virel32/settings/settings_access.h"
#include "platform/kit/model.h"
#include "platform/os/cp1251.h"
#include "virel32_fixture.h"

namespace virel32_test {
namespace {

using namespace cp1251::literals;

// The fixed salt gives the same hash in every run, and its "$6$" prefix selects SHA-512 crypt. The
// result of crypt_r points into the crypt_data block, so it is copied into the returned string
// before the block is freed.
std::string hashOf(const std::string& password) {
  // crypt_data is a large structure, so it lives on the heap; make_unique also zeroes it, which
  // crypt_r needs before its first use.
  auto data = std::make_unique<crypt_data>();
  return crypt_r(password.c_str(), "$6$virel32test$", data.get());
}

// Builds the settings in memory without a settings file. The value is stored as given, so a case
// can pass a hash or plain text.
settings::InstallationSettings withPassword(const std::string& value) {
  settings::InstallationSettings s;
  s.set(std::string(settings::kSettingsAccessPassword), value);
  return s;
}

// Each row pairs a stored hash with a typed text, so the rows show which characters take part:
// shorter and longer entries fail, trailing blanks are dropped, and a 65th character is cut off
// before the comparison.
TEST(SettingsPassword, TheWholePasswordTypedCounts) {
  const auto eight = withPassword(hashOf("secret12"));
  const auto short_ = withPassword(hashOf("ab"));
  const std::string longest(64, 'k');
  const auto sixtyFour = withPassword(hashOf(longest));
  struct Case {
    // Refers to one of the three settings above, so each password is hashed once and not again for
    // every row.
    const settings::InstallationSettings& installation;
    std::string typed;
    bool matches;
  } cases[] = {
      {eight, "secret12", true},
      {eight, "secret", false},
      {eight, "secret1", false},
      {eight, "secret12x", false},
      {eight, "secret13", false},
      {eight, "", false},
      {eight, "secret12   ", true},  // the field's blank fill is no part of it
      {short_, "ab", true},
      {short_, "abc", false},
      {sixtyFour, longest, true},
      {sixtyFour, longest.substr(0, 63), false},
      {sixtyFour, longest + "k", true},  // the field takes 64 characters
  };
  for (const Case& c : cases)
    EXPECT_EQ(virel32::SettingsPasswordMatches(c.installation, c.typed), c.matches) << c.typed;
  // No setting, or a password in clear text: nothing opens the settings.
  EXPECT_FALSE(virel32::SettingsPasswordMatches({}, ""));
  EXPECT_FALSE(virel32::SettingsPasswordMatches({}, "      "));
  // The stored and the typed text are equal here, so a plain string comparison would accept them.
  // The expected refusal shows that the stored value has to be a hash.
  EXPECT_FALSE(virel32::SettingsPasswordMatches(withPassword("zunta1"), "zunta1"));
}

// Searches the menu tree depth first and returns a pointer into the given items, valid only as
// long as they are. The result is nullptr when the command is not in the menu; expectLocked uses
// it unchecked, so it may ask only for commands the menu has.
const kit::MenuItem* findItem(const std::vector<kit::MenuItem>& items, int command) {
  for (const kit::MenuItem& item : items) {
    // A popup is not taken as a match even if it carries the same number; the search goes on into
    // its items.
    if (item.command == command && !item.popup) return &item;
    if (const kit::MenuItem* inner = findItem(item.items, command)) return inner;
  }
  return nullptr;
}

// The panel buttons that must all be enabled once access is given. The first five are enabled
// before that as well; the three for renaming are not.
constexpr int kUnlocked[] = {virel32::kOtherParametersCommand, virel32::kCompanyDataCommand,
                             virel32::kPaySlipCommand,         virel32::kTaxTableCommand,
                             virel32::kBanksCommand,           virel32::kRenameGroupsCommand,
                             virel32::kRenameShopsCommand,     virel32::kRenameAccountsCommand};

class SettingsAccess : public Virel32Test {
 protected:
  // Runs before the test body, so the hash is in place when the program starts. A test that needs
  // other settings calls writeSettings again, which replaces this text.
  SettingsAccess() { writeSettings("settings_access_password = " + hashOf("zunta1") + "\n"); }

  // Checks, when the script reaches it, the menu and the settings panel as the access left them.
  void expectLocked(bool locked, bool conversion) {
    // The step runs later, inside run(), when the arguments of expectLocked are gone; they are
    // therefore captured by value. All mismatches are gathered in one text, and an empty text
    // means the step passed.
    view.expect("settings states", [locked, conversion](const kit::Model& m) -> std::string {
      const auto& menu = m.mainWindow().menuItems;
      std::string wrong;
      for (int command : {virel32::kRenameGroupsCommand, virel32::kRenameShopsCommand, virel32::kRenameAccountsCommand})
        if (findItem(menu, command)->enabled == locked) wrong += " menu " + std::to_string(command);
      // The access command goes the other way from the renaming: it is enabled while the settings
      // are locked and grayed once they are open.
      if (findItem(menu, virel32::kSettingsAccessCommand)->enabled != locked) wrong += " menu of the access";
      if (findItem(menu, virel32::kCurrencyConversionCommand)->enabled != conversion)
        wrong += " menu of the conversion";
      // While locked, the panel may not have been loaded yet and its buttons are then skipped.
      // Once unlocked it has to be there, so a missing panel is reported.
      if (const kit::Control* access = m.findControl(virel32::kSettingsPanel, virel32::kSettingsAccessCommand)) {
        // In the loop below the right side is true only for a renaming button while locked, and
        // there Enabled is the mismatch. Otherwise it is false, and a button that is not Enabled
        // is the mismatch: kBanksCommand must be enabled in both states. The range test relies on
        // the renaming commands having neighbouring numbers, groups first and accounts last.
        if ((access->state == kit::Enabled) != locked) wrong += " button of the access";
        // The editors' buttons are enabled from the start; the renaming's only by the access.
        for (int command : kUnlocked)
          if ((m.findControl(virel32::kSettingsPanel, command)->state == kit::Enabled) ==
              (locked && command >= virel32::kRenameGroupsCommand && command <= virel32::kRenameAccountsCommand))
            wrong += " button " + std::to_string(command);
      } else if (!locked) {
        wrong += " settings panel not loaded";
      }
      // A dialog that is loaded but hidden is accepted; only one still on the screen counts.
      if (m.dialog(virel32::kSettingsAccessDialog) && m.dialog(virel32::kSettingsAccessDialog)->shown)
        wrong += " password dialog still shown";
      return wrong;
    });
  }
  // Shows the panel and leaves it with Esc, so that a following expectLocked proves that opening
  // it did not alter the states.
  void openPanelAndLeave() {
    view.button(virel32::kSettingsButton);
    view.expect("panel", [](const kit::Model& m) {
      return m.activeDialog() == virel32::kSettingsPanel ? std::string()
                                                         : "in front: " + std::to_string(m.activeDialog());
    });
    view.key("Esc");
  }
};

TEST_F(SettingsAccess, TheRightPasswordTypedWithCapitalsUnlocksForTheRun) {
  passSplash();
  view.menu(virel32::kSettingsAccessCommand);
  // Before the password is given, the dialog must have its small size, with the focus already in
  // the password field.
  view.expect("cut dialog", [](const kit::Model& m) -> std::string {
    const kit::Dialog* d = m.dialog(virel32::kSettingsAccessDialog);
    if (!d || !d->shown) return "not shown";
    if (d->width != 248 || d->height != 42) return "size " + std::to_string(d->width) + "x" + std::to_string(d->height);
    return d->focus == virel32::kSettingsPasswordField ? std::string() : "focus " + std::to_string(d->focus);
  });
  // The stored hash is that of "zunta1", so this entry matches only if capitals are levelled
  // before the hash is compared.
  view.type(virel32::kSettingsPasswordField, "ZuNtA1");
  view.key("Enter");
  expectLocked(false, false);  // the sample database is in EUR
  // The panel shown afterwards is the same dialog with the states set.
  openPanelAndLeave();
  expectLocked(false, false);
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(program.settingsUnlocked);
  EXPECT_TRUE(messageTexts().empty());
}

// Three attempts leave the settings locked: a wrong password, an empty one, and the right one left
// with Esc. The fourth succeeds, which shows that earlier failures do not block it. Only the first
// two bring a message, hence two answers and two equal texts at the end.
TEST_F(SettingsAccess, AWrongPasswordOrCancelChangesNothingAndMayBeTriedAgain) {
  passSplash();
  view.menu(virel32::kSettingsAccessCommand);
  view.type(virel32::kSettingsPasswordField, "zunta2");
  view.key("Enter");
  view.answer(kit::Answer::Ok);
  expectLocked(true, false);
  // Nothing typed is a wrong password as well.
  view.menu(virel32::kSettingsAccessCommand);
  view.key("Enter");
  view.answer(kit::Answer::Ok);
  expectLocked(true, false);
  view.menu(virel32::kSettingsAccessCommand);
  view.type(virel32::kSettingsPasswordField, "zunta1");
  view.key("Esc");
  expectLocked(true, false);
  openPanelAndLeave();
  expectLocked(true, false);
  view.menu(virel32::kSettingsAccessCommand);
  view.type(virel32::kSettingsPasswordField, "zunta1");
  view.key("Enter");
  expectLocked(false, false);
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  // Cancel says nothing.
  EXPECT_EQ(messageTexts(), std::vector<std::string>(2, "Грешна парола за настройките."));
}

TEST_F(SettingsAccess, WithoutTheSettingNothingOpensTheSettings) {
  writeSettings("file_browser = browser\n");
  passSplash();
  view.menu(virel32::kSettingsAccessCommand);
  view.key("Enter");
  view.answer(kit::Answer::Ok);
  expectLocked(true, false);
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(program.settingsUnlocked);
  ASSERT_EQ(messageTexts().size(), 1u);
  // The message has to name the settings line that is wanted, so the user can tell this case from
  // a mistyped password.
  EXPECT_NE(messageTexts()[0].find("settings_access_password = ..."), std::string::npos) << messageTexts()[0];
}

TEST_F(SettingsAccess, TheSettingsFileIsReadWhenThePasswordIsAsked) {
  writeSettings("file_browser = browser\n");
  passSplash();
  view.menu(virel32::kSettingsAccessCommand);
  view.type(virel32::kSettingsPasswordField, "secret12");
  view.key("Enter");
  view.answer(kit::Answer::Ok);
  expectLocked(true, false);
  // The administrator adds the hash while the program runs.
  at("the hash added", [this] {
    // Runs when the script reaches this step, between the two attempts. Written directly in the
    // test body, the hash would already be there before run() and the first attempt would succeed.
    writeSettings("settings_access_password = " + hashOf("secret12") + "\n");
    return std::string();
  });
  view.menu(virel32::kSettingsAccessCommand);
  view.type(virel32::kSettingsPasswordField, "secret12");
  view.key("Enter");
  expectLocked(false, false);
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
  // Only the first attempt leaves a message; the second, with the same password, finds the new
  // hash without a restart.
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_NE(messageTexts()[0].find("Няма зададена парола"), std::string::npos) << messageTexts()[0];
}

TEST_F(SettingsAccess, ADatabaseInLevaAlsoGetsTheConversion) {
  changeHeader([](engine::PeriodHeader& h) {
    h.put(engine::hdr::Project, 1025);
    // The sum is stored after the field is changed, so that it fits the new contents of the
    // header.
    h.storeSum();
  });
  passSplash();
  view.menu(virel32::kSettingsAccessCommand);
  view.type(virel32::kSettingsPasswordField, "zunta1");
  view.key("Enter");
  // The same password now enables the conversion too, which the tests on the unchanged sample
  // database expect to stay grayed.
  expectLocked(false, true);
  view.menu(virel32::kExitCommand);
  EXPECT_EQ(run(), 0);
}

}  // namespace
}  // namespace virel32_test
