// F5: the window printed at 80 % of its size with the user's printer
// settings, without the buttons and the F6 label.
#pragma once

#include "work/mesk/insurance_entry.h"

namespace mesk {

void PrintInsuranceWindow(InsuranceEntry& entry);

}  // namespace mesk
