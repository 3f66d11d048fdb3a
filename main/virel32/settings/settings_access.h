// The settings access: the settings password, asked for once a run, unlocks
// the settings editors, the renaming and (for a database in BGN) the
// currency conversion until the program ends.
#pragma once

#include <string_view>

#include "main/virel32/main_program.h"
#include "shared/settings/installation_settings.h"

namespace virel32 {

inline constexpr int kSettingsAccessDialog = 51060;
inline constexpr int kSettingsPasswordField = 52263;

// Whether the text typed (up to 64 characters, trailing blanks not counted)
// is the installation's settings password. The setting holds only a salted
// hash of it (crypt(3) form); without the setting no text matches.
bool SettingsPasswordMatches(const settings::InstallationSettings& installation, std::string_view typed);

// Asks for the password and checks it against the settings file as it is
// then; when it is right, enables the settings commands of the menu and of
// panel 107 and grays the access itself. A wrong password changes nothing and
// says so; Cancel changes nothing.
void RunSettingsAccess(MainProgram& p);

}  // namespace virel32
