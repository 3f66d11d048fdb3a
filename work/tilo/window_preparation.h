// The salary form made ready once after start-up: names of the pay items,
// which fields take input by the item types, colours, the firm line.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

void PrepareSalaryWindow(SalaryFormation& form);

}  // namespace tilo
