// The renaming of groups (mode 1), shops (2) and accounts (3): the user picks
// a key value of that key class and gives it a new 20-character name, one
// value after the other, until the list or the dialog is left.
#pragma once

#include <string>

#include "main/virel32/main_program.h"

namespace virel32 {

inline constexpr int kRenameDialog = 51030;
inline constexpr int kRenameHeading = 52201;
inline constexpr int kRenameNumber = 52203;
inline constexpr int kRenameCurrentName = 52204;
inline constexpr int kRenameNumberAgain = 52206;
inline constexpr int kRenameNewName = 52207;

// The heading of a mode (24 characters) and the pick list's title (20).
std::string RenameModeText(int mode);
std::string RenamePickTitle(int mode);
// The number of key value k within its class, as '(I3)'.
std::string RenameNumberText(int k, int classFirstKey);

void RenameClassEntries(MainProgram& p, int mode);

}  // namespace virel32
