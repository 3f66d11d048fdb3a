// The end of a run: this user's record locks dropped, the calculator ended,
// the database closed, the window closed. The error exit reports the
// engine's error first.
#pragma once

#include "shared/person_form/person_form.h"

namespace person_form {

// The exit code of the program: 0 after the normal exit, 1 after the error exit.
int ExitPersonForm(PersonForm& form, bool error);

}  // namespace person_form
