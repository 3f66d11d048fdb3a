// The shown person written back after the program has marked it: the month
// record first, so a person marked saved always has the month values that
// were saved with the mark.
#pragma once

#include "shared/person_form/person_form.h"

namespace person_form {

// Continue when both records are written; ErrorExit on a failed write.
Flow WritePersonAndMonth(PersonForm& form);

}  // namespace person_form
