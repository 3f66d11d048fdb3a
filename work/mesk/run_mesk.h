// `RunInsuranceEntry`: the insurance data-entry program mesk from its
// command line (the database name and the two-digit user slot) to its end.
#pragma once

#include <string>
#include <vector>

#include "work/mesk/insurance_entry.h"

namespace mesk {

// The process's run; the result is the exit code of the program.
int RunInsuranceEntry(int argc, const char* const* argv, payroll::Edition edition = payroll::Edition::mesk);
// A run over the given engine, settings and results (tests).
int RunInsuranceEntry(InsuranceEntry& entry, const std::vector<std::string>& arguments);

}  // namespace mesk
