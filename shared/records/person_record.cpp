/*
 * Joins and splits the 15-character family name over its two stored fields, 11 characters in the
 * first and 4 in the second.
 */
#include "shared/records/person_record.h"

#include <algorithm>

namespace records {

std::string ConstPersonRecord::fullFamilyName() const {
  std::string name(familyName().substr(0, 11));
  for (char c : familyNameTail()) name += (c == '\0' ? ' ' : c);
  return name;
}

void PersonRecord::setFullFamilyName(std::string_view name) {
  const std::string_view head = name.substr(0, std::min<std::size_t>(name.size(), 11));
  putText(person_field::familyName, head);  // the twelfth byte is always the blank
  // Characters after the fifteenth are dropped.
  putText(person_field::familyNameTail, name.size() > 11 ? name.substr(11, 4) : std::string_view{});
}

}  // namespace records
