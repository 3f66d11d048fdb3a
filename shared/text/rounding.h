// Rounding to a number of decimals, halves away from zero (to cents for
// every stored or shown amount of the computation).
//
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

namespace text {

// value rounded to `decimals` (0 or more) decimals by the rule above. A zero
// result is +0 (no negative zero); values too large to hold a fraction at
// that scale, infinities and NaN come back unchanged.
double roundTo(double value, int decimals);

// value rounded to cents.
inline double round2(double value) { return roundTo(value, 2); }

namespace detail {

// 10 to the power decimals (exact up to 22).
double powerOfTen(int decimals);

// |value| x 10^decimals rounded to a whole number by the rule above, as a
// double holding an integer; infinite or NaN when value is.
double roundedScaledMagnitude(double value, int decimals);

}  // namespace detail

}  // namespace text
