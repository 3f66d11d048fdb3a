// The numbers of a form that shows every field again after each change of
// one, in the same order each time: the text of a place is written anew only
// when its value or its layout has changed since the last showing, since most
// values stay as they were.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace text {

class ShownNumbers {
 public:
  // A showing starts: the places are counted from the first again.
  void restart() { next_ = 0; }
  // The text of the next place: `value` as Fw.d, or as Iw.m (fixed_format.h).
  std::string_view f(int w, int d, double value) {
    // The bits, not the value: -0.0 and 0.0 stay apart, and a NaN equals itself.
    return next(true, w, d, std::bit_cast<std::uint64_t>(value), value, 0);
  }
  std::string_view i(int w, int m, long long value) {
    return next(false, w, m, static_cast<std::uint64_t>(value), 0.0, value);
  }

 private:
  // Wider fields are written each time, in `wide_`.
  static constexpr int kWidest = 24;
  struct Place {
    bool real = false;
    int w = -1;      // -1 while the place holds no text of its own
    int digits = 0;  // d of Fw.d, m of Iw.m
    std::uint64_t bits = 0;
    char text[kWidest];
  };

  std::string_view next(bool real, int w, int digits, std::uint64_t bits, double f, long long i) {
    if (next_ < places_.size()) {
      const Place& p = places_[next_];
      if (p.bits == bits && p.w == w && p.digits == digits && p.real == real) {
        ++next_;
        return {p.text, static_cast<std::size_t>(w > 0 ? w : 0)};
      }
    }
    return write(real, w, digits, bits, f, i);
  }
  std::string_view write(bool real, int w, int digits, std::uint64_t bits, double f, long long i);

  std::vector<Place> places_;
  std::size_t next_ = 0;
  std::vector<char> wide_;
};

}  // namespace text
