// The form made ready once after start-up: the frame both programs share
// (the maker's label, the buttons, the days and unsaved lines, the firm
// line), the program's own fields, and a person walk that starts from the
// list.
#pragma once

#include <string>

#include "shared/person_form/person_form.h"

namespace person_form {

void PreparePersonForm(PersonForm& form);

// 56080: the firm name, " * ", the month digits of the database name, "."
// and the four-digit year, in 100 characters.
std::string FirmLine(const engine::RecordEngine& engine);

}  // namespace person_form
