// The person chosen from the list or by F2 and F7: read, and shown.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

// Shows the person read (header, days line, the F4 button by the salary
// activity word) with a clean unsaved flag, and runs the field cycle.
void ShowPerson(SalaryFormation& form);

// Steps of ShowPerson that follow the activity word and clear the unsaved
// flag (also after F3 and F4).
void ShowActivityAndReset(SalaryFormation& form);

}  // namespace tilo
