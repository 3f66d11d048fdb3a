// Another person asked for (F2, F7, F9) while the shown person has changes
// that are not saved, taken or still being typed: the user saves them, drops
// them or stays with the person, as at the end of the program.
#pragma once

#include "shared/person_form/person_form.h"

namespace person_form {

// NextPerson when the person may go (saved, dropped or unchanged); Continue
// keeps the person on the screen (the user stays, or a value or the save was
// refused); ErrorExit when the save failed.
Flow LeaveAsked(PersonForm& form, int button, int typedField);

}  // namespace person_form
