// Start-up of insurance data entry: its name, its window title, and the
// pages of an older edition in place of mesk's.
#pragma once

#include <string>

#include "work/mesk/insurance_entry.h"

namespace mesk {

inline constexpr const char* kProgramId = "MeSk  ";

// The window title: "VIREL32 - О с и г у р я в а н е" in 45 characters.
std::string InsuranceWindowTitle();

}  // namespace mesk
