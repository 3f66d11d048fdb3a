// The copy centre: copies one file to another with a progress bar, as the
// other programs hand their output files to the user, optionally turning DOS
// Cyrillic letters into Windows ones. It shows its window, asks for the files
// its arguments leave open, copies, shows the result and returns.
#pragma once

#include <string>
#include <vector>

namespace tx32 {

// `arguments` without the program name. The exit code is 0 whatever
// happened: a starter can only tell that the program did not start.
int WinMain(const std::vector<std::string>& arguments);

}  // namespace tx32
