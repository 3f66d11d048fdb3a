// The access rights file: read here and handed to the table's rules
// (rights_table.h) as text.
//
// No program of the suite calls this library; its tests keep it working.
#pragma once

#include <cstdint>
#include <string_view>

#include "shared/rights/rights_table.h"

namespace rights {

// Loads `fileName` (at most 32 characters are shown in a message). Every
// flag is 1 first; a missing file leaves it so and is Loaded. A file that
// cannot be read, or a line that holds a character that is not a digit,
// shows "Грешка при четене на файла <name>" and is a ReadError; the users
// read before the line keep their flags, the rest stay 1.
enum class [[nodiscard]] RightsLoad{Loaded, ReadError};
RightsLoad ReadRightsFile(RightsTable& table, std::string_view fileName);

}  // namespace rights
