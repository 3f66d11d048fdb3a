// Start-up of salary formation: the arguments, the open of the database, the
// settings, the daily rates and the main window.
#pragma once

#include <string>
#include <vector>

#include "work/tilo/salary_formation.h"

namespace tilo {

inline constexpr const char* kProgramId = "TiLo  ";

// Continue: the window is open. Exit: nothing to do (bad arguments, a
// database without data records), the database closed again. ErrorExit: the
// engine's error is to be reported.
Flow StartSalaryFormation(SalaryFormation& form, const std::vector<std::string>& arguments);

// The window title: "VIREL32 - Формиране на заплати" in 45 characters.
std::string SalaryWindowTitle();

}  // namespace tilo
