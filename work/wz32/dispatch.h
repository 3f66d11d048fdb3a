// `DispatchReportCommand`: each command of the menu, the keys and the face's
// buttons to its report, and what follows a report.
#pragma once

#include <string>

#include "shared/dates/period.h"
#include "work/wz32/reports_program.h"

namespace wz32 {

// `PeriodFirmText`, 34 characters: "MM.", the year (4), "г.- ", the firm name
// (20) and " - ".
std::string PeriodFirmText(const dates::Period& period, std::string_view firmName);

// Runs one command; sets `exitFlag` for the exit commands, and after a
// report the user has left when another user has put the database into
// single-user maintenance.
void DispatchReportCommand(ReportsProgram& program, int command, bool& exitFlag);

// True when the header image as last read says single-user maintenance.
bool SingleUserMaintenance(const engine::RecordEngine& engine);

}  // namespace wz32
