// Start-up of insurance data entry: the arguments, the open of the database,
// the settings and the main window.
#pragma once

#include <string>
#include <vector>

#include "work/mesk/insurance_entry.h"

namespace mesk {

inline constexpr const char* kProgramId = "MeSk  ";

// Continue: the window is open. Exit: nothing to do (bad arguments, a
// database without data records), the database closed again. ErrorExit: the
// engine's error is to be reported.
Flow StartInsuranceEntry(InsuranceEntry& entry, const std::vector<std::string>& arguments);

// The window title: "VIREL32 - О с и г у р я в а н е" in 45 characters.
std::string InsuranceWindowTitle();

}  // namespace mesk
