// The salary form made ready once after start-up: names of the pay items,
// which fields take input by the item types, colours, the firm line.
#pragma once

#include "work/tilo/salary_formation.h"

namespace tilo {

void PrepareSalaryWindow(SalaryFormation& form);

// The firm line 56080: firm name, " * ", the month of the database name and
// the year, 100 characters.
std::string FirmLine(const engine::RecordEngine& engine);

}  // namespace tilo
