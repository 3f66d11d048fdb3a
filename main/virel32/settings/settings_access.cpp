/*
 * Asks for the settings password and, when it matches the stored hash, enables the settings
 * commands for the rest of the run. RunSettingsAccess takes the typed text, refreshes the hash
 * from the settings file, compares the two, and then either unlocks or tells the user why not. The
 * refresh has to come before the comparison, and the typed text is wiped right after it.
 */
#include "main/virel32/settings/settings_access.h"

#include <crypt.h>

#include <cstring>
#include <memory>
#include <string>

#include "main/virel32/menu_commands.h"
#include "main/virel32/submenu.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

// The whole password counts, as many characters as the field takes.
constexpr std::size_t kPasswordLength = 64;
// These numbers serve both as field numbers on the settings panel and as menu entries, so unlock
// runs through the list once for each.
constexpr int kUnlockedCommands[] = {kOtherParametersCommand, kCompanyDataCommand,   kPaySlipCommand,
                                     kTaxTableCommand,        kBanksCommand,         kRenameGroupsCommand,
                                     kRenameShopsCommand,     kRenameAccountsCommand};

// Blocks until Enter or Esc is pushed; other events, such as field changes, are dropped.
bool waitForOkOrCancel() {
  for (;;) {
    const kit::Event event = kit::waitEvent();
    if (event.type != kit::PushButton) continue;
    if (event.value1 == kit::kEnterButton) return true;
    if (event.value1 == kit::kEscButton) return false;
  }
}

// A wrong (or empty) password, or an installation that has none, is said
// so; Cancel says nothing.
void tellWhyNot(const settings::InstallationSettings& installation) {
  // A setting that is missing, empty or does not begin with '$' is no usable hash and is reported
  // as no password set. Only otherwise is the password itself called wrong.
  const auto hash = installation.value(settings::kSettingsAccessPassword);
  const std::string text =
      hash && !hash->empty() && (*hash)[0] == '$'
          ? "Грешна парола за настройките."_cp.str()
          : "Няма зададена парола за настройките.\rЗапишете хеша на паролата (openssl passwd -6) като \""_cp.str() +
                std::string(settings::kSettingsAccessPassword) + " = ...\" във файла "_cp.str() +
                std::string(settings::kInstallationSettingsFile) + " в папката на програмите."_cp.str();
  dialogs::showMessageBox(text, "Ами сега !"_cp, kit::Buttons::Ok, kit::Icon::Information, 1);
}

void unlock(MainProgram& p) {
  // The field-state calls name no dialog, so the settings panel has to be the selected one before
  // them.
  LoadOrSelectPanel(p, kSettingsPanel);
  for (int command : kUnlockedCommands) kit::dialogFieldState(command, kit::Enabled);
  kit::dialogFieldState(kSettingsAccessCommand, kit::Disabled);
  // Currency conversion is kept out of the list because it depends on the database's currency, and
  // it is enabled in the menu only.
  if (p.engine.period().currencyIndex() == dates::kCurrencyBgn) kit::menuSetState(kCurrencyConversionCommand, 1);
  for (int command : kUnlockedCommands) kit::menuSetState(command, 1);
  kit::menuSetState(kSettingsAccessCommand, 0);
  p.settingsUnlocked = true;
}

}  // namespace

bool SettingsPasswordMatches(const settings::InstallationSettings& installation, std::string_view typed) {
  const auto hash = installation.value(settings::kSettingsAccessPassword);
  if (!hash || hash->size() < 2 || (*hash)[0] != '$') return false;  // only a hash counts, never a clear text
  // "abc   " becomes "abc". For a text of blanks only, find_last_not_of gives npos, and npos + 1
  // wraps to 0, so the whole text is erased.
  std::string text(typed.substr(0, kPasswordLength));
  // The field is blank-filled: trailing blanks are no part of the password.
  text.erase(text.find_last_not_of(' ') + 1);
  // crypt_r needs its work area zeroed before the first call, which make_unique does. The
  // structure is large, hence the heap rather than the stack.
  auto data = std::make_unique<crypt_data>();
  // The stored hash is also the setting argument: crypt_r takes the method and salt from its
  // beginning, so the right password reproduces the whole string.
  const char* computed = crypt_r(text.c_str(), hash->c_str(), data.get());
  // On failure crypt_r may return null or a string starting with '*', and neither passes. The
  // lengths are compared before memcmp, so it does not read past the computed string.
  const bool same = computed && computed[0] == '$' && std::strlen(computed) == hash->size() &&
                    std::memcmp(computed, hash->data(), hash->size()) == 0;
  // computed points into this area, so the wipe must follow the comparison. Unlike memset,
  // explicit_bzero is not dropped by the optimiser when the memory is about to be released.
  explicit_bzero(data.get(), sizeof(crypt_data));
  explicit_bzero(text.data(), text.size());
  return same;
}

// The password's hash as the settings file holds it now: a hash added (or
// changed) while the program runs counts without a restart.
void rereadPassword(MainProgram& p) {
  const std::string name(settings::kSettingsAccessPassword);
  // A hash that is gone from the file becomes an empty string here, so the one held in memory
  // stops counting too.
  p.installation.set(name, settings::LoadInstallationSettings(p.programFolder).value(name).value_or(""));
}

void RunSettingsAccess(MainProgram& p) {
  kit::dialogLoad(kSettingsAccessDialog);
  kit::dialogSize(248, 42);
  kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, kSettingsPasswordField, kit::ShowMode::SemiModeless);
  kit::dialogSelect(kSettingsAccessDialog);
  kit::dialogSetField(kSettingsPasswordField);
  kit::enableEvent(kit::FieldChanged);
  if (waitForOkOrCancel()) {
    kit::dialogSelect(kSettingsAccessDialog);
    std::string typed = kit::dialogGetString(kSettingsPasswordField);
    rereadPassword(p);
    const bool right = SettingsPasswordMatches(p.installation, typed);
    explicit_bzero(typed.data(), typed.size());
    if (right) {
      unlock(p);
    } else {
      kit::dialogHide();
      tellWhyNot(p.installation);
    }
  }
  // Unlocking selects the settings panel, so the password dialog is selected again before the
  // unload, which acts on the selected dialog.
  kit::dialogSelect(kSettingsAccessDialog);
  kit::dialogUnload();
  kit::dialogSelect(kFaceDialog);
}

}  // namespace virel32
