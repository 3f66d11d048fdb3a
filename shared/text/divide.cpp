#include "shared/text/divide.h"

namespace text {

void DivideRoundUp(std::int16_t a, std::int16_t b, std::int16_t& groups, std::int16_t& last) {
  if (b == 0) {
    groups = 0;
    last = 0;
    return;
  }
  // In int, so that -32768 / -1 does not overflow; the result wraps into
  // int16 like every other int16 store of the system.
  const int q = a / b;
  const int r = a - q * b;
  groups = static_cast<std::int16_t>(r == 0 ? q : q + 1);
  last = static_cast<std::int16_t>(r == 0 ? b : r);
}

}  // namespace text
