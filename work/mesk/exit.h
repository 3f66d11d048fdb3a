// The end of a run: this user's record locks dropped, the calculator ended,
// the database closed. The error exit reports the engine's error first.
#pragma once

#include "work/mesk/insurance_entry.h"

namespace mesk {

// The exit code of the program: 0 after the normal exit, 1 after the error exit.
int ExitInsuranceEntry(InsuranceEntry& entry, bool error);

}  // namespace mesk
