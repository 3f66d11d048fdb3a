// The names of period database files: "vr4-" + month + "." + 2-digit year,
// kept in a 10-character field with one trailing blank ("vr4-05.26 ").
//
// Names come from outside (start arguments, the system lock file, slot files)
// and become paths, so every one is checked against this form before use.
#pragma once

#include <string>
#include <string_view>

namespace connections {

inline constexpr std::size_t kDatabaseNameWidth = 10;

// True for "vr4-" + two digits + "." + two digits, followed by nothing or by
// one blank (the field form). Anything else - another prefix, a slash, a
// longer text - is not a database name.
bool IsDatabaseName(std::string_view name);

// The 10-character field of a 9-character name: the name and one blank.
std::string DatabaseNameField(std::string_view name);

}  // namespace connections
