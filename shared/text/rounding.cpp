#include "shared/text/rounding.h"

#include <algorithm>
#include <cmath>

namespace text {

namespace {

// From 2^52 on, every double is a whole number: nothing is left to round.
constexpr double kNoFraction = 4503599627370496.0;
constexpr double kHalfMarginRelative = 1e-12;
constexpr double kHalfMarginCap = 1e-6;

}  // namespace

namespace detail {

double powerOfTen(int decimals) {
  double p = 1.0;
  for (int i = 0; i < decimals; ++i) p *= 10.0;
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
