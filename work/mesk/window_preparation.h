// The main window made ready once: colours, cleared fields, button texts,
// the firm line, both tab pages enabled.
#pragma once

#include "work/mesk/insurance_entry.h"

namespace mesk {

void PrepareInsuranceWindow(InsuranceEntry& entry);

}  // namespace mesk
