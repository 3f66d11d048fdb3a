// The names of period database files: "vr4-" + month + "." + 2-digit year,
// kept in a 10-character field with one trailing blank ("vr4-05.26 ").
//
// Names come from outside (start arguments, the system lock file, slot files)
// and become paths, so every one is checked against this form before use.
// The cuts below take a name as it comes, whether or not it is one, and give
// the same characters for any text; a Period names the files of a month it
// knows.
#pragma once

#include <string>
#include <string_view>

namespace dates {

inline constexpr std::string_view kDatabaseNamePrefix = "vr4-";
inline constexpr std::size_t kDatabaseNameWidth = 10;

// True for "vr4-" + two digits + "." + two digits, followed by nothing or by
// one blank (the field form). Anything else - another prefix, a slash, a
// longer text - is not a database name.
bool IsDatabaseName(std::string_view name);

// The 10-character field of a name: its first 10 characters, blank-padded.
std::string DatabaseNameField(std::string_view name);

// The file's name: the first 9 characters, without the field's blank.
std::string DatabaseFileName(std::string_view name);

// The field of a name with its first four characters replaced by `prefix`:
// "vr4-05.26 " and the repair's working copy "kelv05.26 " stand for each
// other.
std::string WithNamePrefix(std::string_view name, std::string_view prefix);

// The database's lock file: characters 1-6 and 8-9 of the name (blank-padded
// to 9) and ".lck", "vr4-0526.lck" for "vr4-05.26 ".
std::string LockFileName(std::string_view name);

}  // namespace dates
