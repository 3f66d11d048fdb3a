// The build of the next month's database, run once at the program's start:
// the newest-database check, the month question, the carry-over of the
// persons, the new file, the load of the persons and the naming of the new
// month in the system lock file.
//
// The new file is written inside a build folder beside the databases and
// moved to its name only once it is complete and closed; the system lock
// file names it only after that. A build that fails or is cut short
// therefore leaves no database of the new month behind (an existing one that
// the user agreed to overwrite stays until the move replaces it), and the
// current database, closed with "O.K." before the new one is opened, is
// never written again.
#pragma once

#include <string>
#include <vector>

#include "tools/brav/next_month.h"

namespace brav {

enum class [[nodiscard]] BuildResult{Built, Failed};

BuildResult BuildNextMonth(NextMonth& next, const std::vector<std::string>& arguments);

// The texts of field 1005 while building and after success.
std::string BuildingText();
std::string BuiltText();

}  // namespace brav
