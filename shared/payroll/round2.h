// Rounding of the payroll computation: to cents, halves away from zero, on
// the binary value as computed (no allowance for decimal halves that binary
// arithmetic lands a hair below: stored results depend on exactly this).
#pragma once

#include "shared/text/rounding.h"

namespace payroll {

// x times 100 rounded to the nearest integer, halves away from zero, divided
// by 100; the one rounding of every stored amount.
using text::round2;

}  // namespace payroll
