// The events of the salary form while a person is shown: fields left,
// Enter and Esc, the buttons and the menu.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

// Works off events until another person is to be chosen (NextPerson), the
// program ends (Exit) or an engine operation failed (ErrorExit).
Flow RunPersonEvents(SalaryFormation& form);

}  // namespace tilo
