// The desk calculator of F10: started without waiting whenever no calculator
// that this run started still runs, and ended with the program.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

void StartCalculator(SalaryFormation& form);
void EndCalculator(SalaryFormation& form);

}  // namespace tilo
