// The command line of a started work program: argument 1 the database name,
// argument 2 the user slot as two digits ("01".."16"), argument 3 an optional
// free text. The arguments come from outside and name a file, so they are
// checked before anything is taken from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace connections {

inline constexpr std::size_t kExtraArgumentWidth = 80;

struct StartArguments {
  std::string databaseName;   // the first 10 characters of argument 1, blank-padded
  int userSlot = 0;           // 1..16
  std::string extraArgument;  // the first 64 characters of argument 3, blank-padded to 80
};

// `arguments` are those after the program name. Nothing when argument 2 is
// missing, the slot is not a number in 1..16 or the name is not a database
// name: "Задали сте грешни аргументи" is shown (the program then stops).
std::optional<StartArguments> ReadStartArguments(const std::vector<std::string>& arguments);
// The same from main()'s argc and argv.
std::optional<StartArguments> ReadStartArguments(int argc, const char* const* argv);

}  // namespace connections
