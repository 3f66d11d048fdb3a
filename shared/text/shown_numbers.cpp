/*
 * Formats the next place's text into its own buffer, or into the shared wide_ when it exceeds 24
 * characters, and records what next() compares.
 */
#include "shared/text/shown_numbers.h"

#include <span>

#include "shared/text/fixed_format.h"

namespace text {

std::string_view ShownNumbers::write(bool real, int w, int digits, std::uint64_t bits, double f, long long i) {
  if (next_ == places_.size()) places_.emplace_back();
  Place& p = places_[next_++];
  const std::size_t size = w > 0 ? static_cast<std::size_t>(w) : 0;
  const bool wide = size > sizeof p.text;
  if (wide) wide_.resize(size);
  const std::span<char> out = wide ? std::span<char>(wide_) : std::span<char>(p.text, size);
  if (real)
    putF(out, digits, f);
  else
    putI(out, digits, i);
  p.real = real;
  // -1 matches no wide width, so next() comes back here each time.
  p.w = wide ? -1 : w;
  p.digits = digits;
  p.bits = bits;
  return {out.data(), out.size()};
}

}  // namespace text
