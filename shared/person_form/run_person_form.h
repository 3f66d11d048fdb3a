// `RunPersonForm`: a person form from its command line (the database name
// and the two-digit user slot) to its end: start-up, the form made ready,
// then person after person chosen, shown and worked on until the program
// ends.
#pragma once

#include <string>
#include <vector>

#include "shared/person_form/person_form.h"

namespace person_form {

// The exit code of the program.
int RunPersonForm(PersonForm& form, const std::vector<std::string>& arguments);

}  // namespace person_form
