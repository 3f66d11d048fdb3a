/*
 * Recognises names of the form "vr4-MM.YY", with or without one trailing blank, and fits names to
 * the fixed field width.
 */
#include "shared/connections/database_name.h"

namespace connections {

bool IsDatabaseName(std::string_view name) {
  if (name.size() == kDatabaseNameWidth) {
    if (name.back() != ' ') return false;
    name.remove_suffix(1);
  }
  if (name.size() != 9 || name.substr(0, 4) != "vr4-" || name[6] != '.') return false;
  // Only digits are required here; the month's range is not looked at.
  for (std::size_t i : {4u, 5u, 7u, 8u})
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

std::string DatabaseNameField(std::string_view name) {
  std::string field(name.substr(0, std::min(name.size(), kDatabaseNameWidth)));
  field.resize(kDatabaseNameWidth, ' ');
  return field;
}

}  // namespace connections
