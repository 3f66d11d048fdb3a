// The person chosen from the list or by F2 and F7: read, passed over unless
// the salary program saved the month, the declaration made ready; then shown.
#pragma once

#include "work/mesk/insurance_entry.h"

namespace mesk {

// The address line 58061 of the person in the work area.
std::string PersonAddressLine(InsuranceEntry& entry);

// Shows the person read: lines, lower block, field states, the page, and
// the field cycle.
void ShowPerson(InsuranceEntry& entry);

// Steps of ShowPerson that follow the insurance activity word and clear the
// unsaved flag, then the page and the field cycle (also after F3 and F4).
void ShowActivityAndPage(InsuranceEntry& entry);

// Selects the current page, its F6 text, and makes its first field current.
void ShowPage(InsuranceEntry& entry);

}  // namespace mesk
