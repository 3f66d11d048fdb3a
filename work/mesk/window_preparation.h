// The main window made ready once: colours, cleared fields, button texts,
// the firm line, both tab pages enabled.
#pragma once

#include "work/mesk/insurance_entry.h"

namespace mesk {

void PrepareInsuranceWindow(InsuranceEntry& entry);

// 56080: the firm name, " * ", the month digits of the database name, "."
// and the four-digit year, in 100 characters.
std::string FirmLine(const engine::RecordEngine& engine);

}  // namespace mesk
