// Start-up of a person form: the arguments, the open of the database, the
// settings, the pay-item tables as they stand now, and the main window.
#pragma once

#include <string>
#include <vector>

#include "shared/person_form/person_form.h"

namespace person_form {

// Continue: the window is open. Exit: nothing to do (bad arguments, a
// database without data records), the database closed again. ErrorExit: the
// engine's error is to be reported.
Flow StartPersonForm(PersonForm& form, const std::vector<std::string>& arguments);

// The command line without the program's name.
std::vector<std::string> ArgumentsOf(int argc, const char* const* argv);

}  // namespace person_form
