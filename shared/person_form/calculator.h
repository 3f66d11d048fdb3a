// The desk calculator of F10: started without waiting whenever no calculator
// that this run started still runs, and ended with the program.
#pragma once

#include "shared/person_form/person_form.h"

namespace person_form {

void StartCalculator(PersonForm& form);
void EndCalculator(PersonForm& form);

}  // namespace person_form
