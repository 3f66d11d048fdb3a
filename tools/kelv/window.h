// The repair's window (the shared progress window): its title, the phase
// line, its About box's credit text, and the wait for "Exit" once the repair
// has returned.
#pragma once

#include <string>

#include "shared/progress_window/progress_window.h"
#include "tools/kelv/repair_texts.h"

namespace kelv {

inline constexpr const char* kWindowTitle = "Zunta - Kelv and Repair  Virel32 DataBase";

// The credit text of the About box (1251, at most 512 bytes).
std::string CreditText();

// Opened with both buttons disabled, or NotOpened: the kit could not open it.
progress_window::Window OpenRepairWindow();
// The phase's name in field 1006.
void ShowPhase(Phase phase);
// Enables "About" and "Exit" and takes events until "Exit" or Cancel.
void WaitForExit();

}  // namespace kelv
