// Start-up of the reports program: the kit and the main window, the
// arguments, the open of the database, the settings and the status bar.
#pragma once

#include <string>
#include <vector>

#include "work/wz32/reports_program.h"

namespace wz32 {

enum class Flow { Continue, Exit, ErrorExit };

// The window title, 41 characters.
std::string ReportsWindowTitle();
// The firm field of the status bar (the third), 48 characters; the fourth
// holds the period's status text of the same width.
std::string FirmStatusText(const engine::PeriodHeader& header);

// Continue: the database is open and the window shows it. Exit: the kit or
// the arguments refused (the database was never opened). ErrorExit: the open
// or the settings failed; the engine's cause is to be shown.
Flow StartReportsProgram(ReportsProgram& program, const std::vector<std::string>& arguments);

}  // namespace wz32
