// Division into groups of equal size.
#pragma once

#include <cstdint>

namespace text {

// groups := the number of groups of b needed for a items, last := the size of
// the last group (a = 10, b = 3 gives 4 and 1; a = 9, b = 3 gives 3 and 3;
// a = 0 gives 0 and b). The quotient truncates toward zero, so other signs
// follow the same arithmetic. A zero b divides nothing: groups and last are 0.
void DivideRoundUp(std::int16_t a, std::int16_t b, std::int16_t& groups, std::int16_t& last);

}  // namespace text
