// Rounding of the payroll computation: to cents, halves away from zero, on
// the binary value as computed (no allowance for decimal halves that binary
// arithmetic lands a hair below: stored results depend on exactly this).
#pragma once

#include <cmath>
#include <cstdint>

namespace payroll {

// The nearest whole number, halves away from zero (std::round), without a
// library call: every person's month rounds some forty times.
inline double RoundHalfAwayFromZero(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return x;  // 2^52 and above are whole; NaN stays NaN
  const double whole = static_cast<double>(static_cast<std::int64_t>(x));
  const double fraction = x - whole;  // exact
  if (fraction >= 0.5) return whole + 1;
  if (fraction <= -0.5) return whole - 1;
  return whole;
}

// x times 100 rounded to the nearest integer, halves away from zero, divided
// by 100. A zero result is +0.
inline double round2(double x) { return RoundHalfAwayFromZero(x * 100.0) / 100.0 + 0.0; }

// A contribution of p per cent of base B: the product p x B rounded to an
// integer, divided by 100. p is a stored real4 rate widened to double, so a
// rate such as 2.1 (2.0999999...) can give one cent less than decimal
// arithmetic would.
inline double percentOf(double p, double base) { return RoundHalfAwayFromZero(p * base) / 100.0 + 0.0; }

}  // namespace payroll
