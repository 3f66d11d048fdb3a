#include "shared/text/rounding.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace text {

namespace {

// From 2^52 on, every double is a whole number: nothing is left to round.
constexpr double kNoFraction = 4503599627370496.0;
constexpr double kHalfMarginRelative = 1e-12;
constexpr double kHalfMarginCap = 1e-6;

}  // namespace

namespace detail {

double powerOfTen(int decimals) {
  // Up to 10^22 every power is exact, so the table holds the same values the
  // products give; a number is formatted with a few of them each time.
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kLast = static_cast<int>(std::size(kExact)) - 1;
  if (decimals <= 0) return 1.0;
  if (decimals <= kLast) return kExact[decimals];
  double p = kExact[kLast];
  for (int i = kLast; i < decimals; ++i) p *= 10.0;
  return p;
}

double roundedScaledMagnitude(double value, int decimals) {
  const double y = std::fabs(value) * powerOfTen(std::max(decimals, 0));
  if (!std::isfinite(y) || y >= kNoFraction) return y;
  double whole = std::floor(y);
  const double fraction = y - whole;
  const double margin = std::min(y * kHalfMarginRelative, kHalfMarginCap);
  if (fraction >= 0.5 - margin) whole += 1.0;
  return whole;
}

}  // namespace detail

double roundTo(double value, int decimals) {
  decimals = std::max(decimals, 0);
  const double scale = detail::powerOfTen(decimals);
  const double y = std::fabs(value) * scale;
  if (!std::isfinite(y) || y >= kNoFraction) return value;
  const double magnitude = detail::roundedScaledMagnitude(value, decimals) / scale;
  if (magnitude == 0.0) return 0.0;
  return value < 0 ? -magnitude : magnitude;
}

}  // namespace text
