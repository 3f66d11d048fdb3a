// Rounding, halves away from zero.
//
// round2 is the rounding of every stored amount: x times 100 rounded to the
// nearest integer, halves away from zero, divided by 100, on the binary value
// as computed. Stored results of earlier months depend on exactly this, so it
// makes no allowance for decimal halves that binary arithmetic lands a hair
// below (1.005 x 100 is 100.49999999999999 and gives 1.00).
//
// roundTo is the rounding of the written notation (Fw.d) of a value that is
// not already a whole number of cents:
// Amounts are binary doubles, so a decimal half is stored a hair off: 2.675
// is 2.67499999999999982..., and 1.005 x 100 comes out as 100.49999999999999.
// The rule: a value whose fraction, in units of the last kept decimal, lies
// below one half by no more than 1e-12 of the value (and never by more than
// 1e-6 of that unit) counts as the half and rounds away from zero. So 1.005
// gives 1.01 and 2.675 gives 2.68, the result a clerk gets on paper, while a
// value that is really below the half (2.67499) still rounds down. The margin
// covers the few units in the last place that typing or a short computation
// leaves; the cap keeps large amounts (millions) from being pulled up.
#pragma once

#include <cmath>

namespace text {

// value rounded to `decimals` (0 or more) decimals by the rule above. A zero
// result is +0 (no negative zero); values too large to hold a fraction at
// that scale, infinities and NaN come back unchanged.
double roundTo(double value, int decimals);

// value rounded to cents as stored amounts are. A zero result is +0;
// infinities and NaN come back unchanged.
inline double round2(double value) { return std::round(value * 100.0) / 100.0 + 0.0; }

namespace detail {

// 10 to the power decimals (exact up to 22).
double powerOfTen(int decimals);

// |value| x 10^decimals rounded to a whole number by the rule above, as a
// double holding an integer; infinite or NaN when value is.
double roundedScaledMagnitude(double value, int decimals);

}  // namespace detail

}  // namespace text
