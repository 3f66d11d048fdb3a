// The events of the shown person: fields, the tab pages, menu commands and
// push buttons, until another person is to be chosen or the program ends.
#pragma once

#include "work/mesk/insurance_entry.h"

namespace mesk {

Flow RunPersonEvents(InsuranceEntry& entry);

}  // namespace mesk
