// `RunSalaryFormation`: the salary formation program tilo from its command
// line (the database name and the two-digit user slot) to its end.
#pragma once

#include <string>
#include <vector>

#include "work/tilo/salary_formation.h"

namespace tilo {

// The process's run; the result is the exit code of the program.
int RunSalaryFormation(int argc, const char* const* argv);
// A run over the given engine, settings and results (tests).
int RunSalaryFormation(SalaryFormation& form, const std::vector<std::string>& arguments);

}  // namespace tilo
