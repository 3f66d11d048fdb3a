// Start-up of the reports program: the kit and the main window, the
// arguments, the open of the database, the settings and the status bar.
#pragma once

#include <string>
#include <vector>

#include "shared/dates/period.h"
#include "work/wz32/reports_program.h"

namespace wz32 {

enum class Flow { Continue, Exit, ErrorExit };

// The window title, 41 characters.
std::string ReportsWindowTitle();
// Parts 3 and 4 of the status bar, 48 characters each.
std::string FirmStatusText(const engine::PeriodHeader& header);
std::string PeriodStatusText(const dates::Period& period);

// Continue: the database is open and the window shows it. Exit: the kit or
// the arguments refused (the database was never opened). ErrorExit: the open
// or the settings failed; the engine's cause is to be shown.
Flow StartReportsProgram(ReportsProgram& program, const std::vector<std::string>& arguments);

}  // namespace wz32
