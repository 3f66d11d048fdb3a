// F3 and F4: the person's declaration data marked ready (after the days
// check) or not ready, and both records written.
#pragma once

#include "work/mesk/insurance_entry.h"

namespace mesk {

// The message of a failed days check, as the user reads it.
std::string DaysCheckMessage();

// F3 when `ready`, else F4. ErrorExit when a write fails.
Flow SavePerson(InsuranceEntry& entry, bool ready);

}  // namespace mesk
