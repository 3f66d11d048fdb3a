// Rates (percentages) as the decimal numbers they stand for.
//
// A rate is kept as a 4-byte real (or a real8 typed to a few decimals): 2.1 is
// held as 2.0999999..., so 2.1 % of 1505.00 taken on the binary value gives
// 31.60, where the authorities and a clerk on paper get 31.61. Every rate that
// multiplies an amount therefore counts as the decimal it shows, rounded to
// its decimals, before the multiplication. The stored bytes never change.
#pragma once

namespace payroll {

// The decimals a rate is shown and typed with.
inline constexpr int kContributionRateDecimals = 3;  // the insurance percentages of a person
inline constexpr int kPercentageDecimals = 2;        // bonus, employer's sickness, tax brackets
inline constexpr int kItemValueDecimals = 3;         // a pay item's entered percentage

// The rate `stored` rounded to `decimals` (halves away from zero), as the
// double nearest to that decimal: 2.0999999f with 3 decimals is 2.1.
double RateValue(double stored, int decimals);

// `rate` per cent of `base` in cents, halves away from zero, the rate counted
// as RateValue(rate, decimals). A base that is a whole number of cents (an
// amount, or a sum of amounts carrying binary dust) is multiplied exactly, so
// a product that lands on a half cent is rounded up as on paper; any other
// base is multiplied as it is.
double PercentOf(double rate, int decimals, double base);

}  // namespace payroll
