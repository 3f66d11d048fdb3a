// The command line of a started work program: argument 1 the database name,
// argument 2 the user slot as two digits ("01".."16"), argument 3 an optional
// free text. The arguments come from outside and name a file, so they are
// checked before anything is taken from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/engine/record_engine.h"

namespace connections {

inline constexpr std::size_t kExtraArgumentOffset = 64;  // in classArea 0
inline constexpr std::size_t kExtraArgumentWidth = 80;

// The 80-character extraArgument line (bytes 64..143 of classArea 0).
std::string ExtraArgument(const engine::RecordEngine& engine);

// `arguments` are those after the program name. 0: databaseName (the first
// 10 characters of argument 1, blank-padded), userSlot and extraArgument (the
// first 64 characters of argument 3 and 16 blanks, or 80 blanks) are set. 1:
// argument 2 missing, a slot that is not a number in 1..16 or a name that is
// not a database name; "Задали сте грешни аргументи" is shown and nothing is
// set (the program then stops).
int ReadStartArguments(const std::vector<std::string>& arguments, engine::RecordEngine& engine);
// The same from main()'s argc and argv.
int ReadStartArguments(int argc, const char* const* argv, engine::RecordEngine& engine);

}  // namespace connections
