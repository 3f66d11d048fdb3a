/*
 * Checks and cuts database names by character position. IsDatabaseName alone judges the form; the
 * other functions accept any text and pad or cut it.
 */
#include "shared/dates/database_name.h"

#include <algorithm>

#include "shared/text/field.h"

namespace dates {

namespace {

constexpr std::size_t kFileNameWidth = 9;

}  // namespace

// Only digits are asked for, not a real month, so "vr4-13.26" passes.
bool IsDatabaseName(std::string_view name) {
  if (name.size() == kDatabaseNameWidth) {
    if (name.back() != ' ') return false;
    name.remove_suffix(1);
  }
  if (name.size() != kFileNameWidth || name.substr(0, 4) != kDatabaseNamePrefix || name[6] != '.') return false;
  for (std::size_t i : {4u, 5u, 7u, 8u})
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

std::string DatabaseNameField(std::string_view name) { return text::padRight(name, kDatabaseNameWidth); }

std::string DatabaseFileName(std::string_view name) {
  return std::string(name.substr(0, std::min(name.size(), kFileNameWidth)));
}

std::string WithNamePrefix(std::string_view name, std::string_view prefix) {
  // Padding to ten characters first keeps substr within the text for names shorter than four
  // characters, where it would throw. "vr4-05.26" with "kelv" gives "kelv05.26 ".
  return DatabaseNameField(std::string(prefix) + DatabaseNameField(name).substr(kDatabaseNamePrefix.size()));
}

std::string LockFileName(std::string_view name) {
  const std::string nine = text::padRight(name, kFileNameWidth);
  return nine.substr(0, 6) + nine.substr(7, 2) + ".lck";
}

}  // namespace dates
