// The About box of the main program (dialog 108).
#pragma once

#include <string>

namespace virel32 {

// The text of control 1118.
std::string AboutText();
void ShowAbout();

}  // namespace virel32
