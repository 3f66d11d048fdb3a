// The builder's window (the shared progress window): its title, its About
// box's credit text, and the wait for "Exit" once the build has returned.
#pragma once

#include <string>

namespace brav {

inline constexpr const char* kWindowTitle = "Zunta - Create New  Virel32  DataBase";

// The credit text of the About box (1251, at most 512 bytes).
std::string CreditText();

// 0 opened with both buttons disabled; 1 the kit could not open it.
int OpenBuilderWindow();
// Enables "About" and "Exit" and takes events until "Exit" or Cancel.
void WaitForExit();

}  // namespace brav
