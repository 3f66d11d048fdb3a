// Rounding of the payroll computation: to cents, halves away from zero, on
// the binary value as computed (no allowance for decimal halves that binary
// arithmetic lands a hair below: stored results depend on exactly this).
#pragma once

#include <cmath>

#include "shared/text/rounding.h"

namespace payroll {

// x times 100 rounded to the nearest integer, halves away from zero, divided
// by 100; the one rounding of every stored amount.
using text::round2;

// A contribution of p per cent of base B: the product p x B rounded to an
// integer, divided by 100. p is a stored real4 rate widened to double, so a
// rate such as 2.1 (2.0999999...) can give one cent less than decimal
// arithmetic would.
inline double percentOf(double p, double base) { return std::round(p * base) / 100.0 + 0.0; }

}  // namespace payroll
