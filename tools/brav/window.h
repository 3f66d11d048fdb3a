// The builder's window (the shared progress window): its title, its About
// box's credit text, and the wait for "Exit" once the build has returned.
#pragma once

#include <string>

#include "shared/progress_window/progress_window.h"

namespace brav {

inline constexpr const char* kWindowTitle = "Zunta - Create New  Virel32  DataBase";

// The credit text of the About box (1251, at most 512 bytes).
std::string CreditText();

// Opened with both buttons disabled, or NotOpened: the kit could not open it.
progress_window::Window OpenBuilderWindow();
// Enables "About" and "Exit" and takes events until "Exit" or Cancel.
void WaitForExit();

}  // namespace brav
