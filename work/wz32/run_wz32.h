// `RunReportsProgram`: the reports program wz32 from its command line (the
// database name and the two-digit user slot) to its end.
#pragma once

#include <string>
#include <vector>

#include "work/wz32/reports_program.h"

namespace wz32 {

// The process's run; the result is the exit code of the program.
int RunReportsProgram(int argc, const char* const* argv);
// A run over the given engine, settings and results (tests).
int RunReportsProgram(ReportsProgram& program, const std::vector<std::string>& arguments);

// The event loop: until the exit flag is set or the window is closed.
void RunReportEvents(ReportsProgram& program);

// The end of a run: the engine's cause shown after a failed start-up, the
// database closed when it is open, the calculator ended, the window closed.
// 0 after a normal end, 1 after a failed start-up.
int ExitReportsProgram(ReportsProgram& program, bool error);

}  // namespace wz32
