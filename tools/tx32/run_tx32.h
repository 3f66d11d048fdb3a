// The copy centre: copies one file to another with a progress bar, as the
// other programs hand their output files to the user, optionally turning DOS
// Cyrillic letters into Windows ones. It shows its window, asks for the files
// its arguments leave open, copies, shows the result and returns.
#pragma once

#include <string>
#include <vector>

#include "tools/tx32/window.h"

namespace tx32 {

// `arguments` without the program name. The exit code tells the starter
// whether the copy was made: 0 when it was or when the user cancelled a file
// dialog, else ExitCodeOf the result shown.
int WinMain(const std::vector<std::string>& arguments);

// 0 for a copy made, the result's number for every failure.
int ExitCodeOf(Result result);

}  // namespace tx32
