// The archive centre: archives one period database into an LHA archive, or
// restores one from such an archive, with the outside archiver from the
// program folder. Started by the main program with the operation, the
// database and the archive name; it shows the result and waits for "Exit".
#pragma once

#include <string>
#include <vector>

namespace ul32 {

// `arguments` without the program name; returns 0 (the starter does not
// look at it), 1 when the kit cannot start.
int RunArchiveCentre(const std::vector<std::string>& arguments);

}  // namespace ul32
