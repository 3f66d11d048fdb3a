// Start-up of salary formation: its name, its window title, and the daily
// rates of the period opened.
#pragma once

#include <string>

#include "work/tilo/salary_formation.h"

namespace tilo {

inline constexpr const char* kProgramId = "TiLo  ";

// The window title: "VIREL32 - Формиране на заплати" in 45 characters.
std::string SalaryWindowTitle();

}  // namespace tilo
