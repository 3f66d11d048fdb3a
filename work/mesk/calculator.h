// The desk calculator of F10: started without waiting whenever no calculator
// that this run started still runs, and ended with the program.
#pragma once

#include "work/mesk/insurance_entry.h"

namespace mesk {

void StartCalculator(InsuranceEntry& entry);
void EndCalculator(InsuranceEntry& entry);

}  // namespace mesk
