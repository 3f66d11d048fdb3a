// Choosing the person to show: from the list, or the next or previous
// current person (wrapping around at the ends), locked for this user before
// it is read; and showing the person chosen.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

// Continue: the person is locked and both records are in the work areas.
// Exit: the list was cancelled. ErrorExit: an engine failure.
Flow ChoosePerson(SalaryFormation& form);

// The header line 56011 of the person in the work area.
std::string PersonHeaderLine(SalaryFormation& form);

// Shows the person read (header, days line, the F4 button by the salary
// activity word) with a clean unsaved flag, and runs the field cycle.
void ShowPerson(SalaryFormation& form);

// Steps of ShowPerson that follow the activity word and clear the unsaved
// flag (also after F3 and F4).
void ShowActivityAndReset(SalaryFormation& form);

}  // namespace tilo
