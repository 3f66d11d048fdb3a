// The end of a run: this user's record locks dropped, the calculator ended,
// the database closed. The error exit reports the engine's error first.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

// The exit code of the program: 0 after the normal exit, 1 after the error exit.
int ExitSalaryFormation(SalaryFormation& form, bool error);

}  // namespace tilo
