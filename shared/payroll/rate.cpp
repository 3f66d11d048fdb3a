#include "shared/payroll/rate.h"

#include <cmath>
#include <cstdint>

namespace payroll {

namespace {

double PowerOfTen(int n) {
  double p = 1.0;
  for (int i = 0; i < n; ++i) p *= 10.0;
  return p;
}

// A whole number of cents from here on could overflow the exact product.
constexpr double kLargestExactCents = 9e13;
// How far from a whole number of cents a base may lie and still count as one:
// the dust that sums of binary amounts leave, never a real fraction of a cent.
constexpr double kCentsDustRelative = 1e-9;

// n / d rounded to a whole number, halves away from zero (d > 0).
std::int64_t DivideRounded(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d;
  const std::int64_t r = n % d;
  if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
  return q;
}

}  // namespace

double RateValue(double stored, int decimals) {
  const double scale = PowerOfTen(decimals);
  return std::round(stored * scale) / scale + 0.0;
}

double PercentOf(double rate, int decimals, double base) {
  const double scale = PowerOfTen(decimals);
  const double units = std::round(rate * scale);  // the rate in units of its last decimal
  const double cents = base * 100.0;
  const double wholeCents = std::round(cents);
  if (std::fabs(cents - wholeCents) <= std::fabs(cents) * kCentsDustRelative &&
      std::fabs(wholeCents) < kLargestExactCents && std::fabs(units) < 1e6) {
    // rate% x base = units / 10^decimals / 100 x wholeCents / 100 currency,
    // that is units x wholeCents / 10^(decimals + 2) cents, exactly.
    const auto product = static_cast<std::int64_t>(units) * static_cast<std::int64_t>(wholeCents);
    const auto divisor = static_cast<std::int64_t>(scale) * 100;
    return static_cast<double>(DivideRounded(product, divisor)) / 100.0 + 0.0;
  }
  return std::round(units * base / scale) / 100.0 + 0.0;
}

}  // namespace payroll
