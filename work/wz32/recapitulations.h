// The two commands that print the recapitulation page: the personnel view
// (one person after the other picked from the list of a scope) and the
// recapitulation of a whole scope.
#pragma once

#include <string>

#include "work/wz32/reports_program.h"

namespace wz32 {

// The heading line of a scope's recapitulation: `PeriodFirmText`, the scope
// text (the key value's label and name, or for the whole firm
// "<<  Обща рекапитулация  >>  ") and 18 blanks; 80 characters.
std::string ScopeRecapHeading(const ReportsProgram& program, const std::string& scopeText);

// Command 53201.
ReportEnd ShowPersonnel(ReportsProgram& program);
// Command 53202.
ReportEnd PrintScopeRecapitulations(ReportsProgram& program);

}  // namespace wz32
