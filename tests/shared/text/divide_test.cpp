/*
 * Checks a division rounded up that also gives the size of the last group: 10 by 3 makes 4 groups,
 * the last of 1.
 */
#include "shared/text/divide.h"

#include <gtest/gtest.h>

namespace {

TEST(DivideRoundUp, GroupsAndLastGroup) {
  struct Case {
    std::int16_t a, b, groups, last;
  };
  const Case cases[] = {
      {10, 3, 4, 1},
      {9, 3, 3, 3},
      {0, 3, 0, 3},
      {1, 1, 1, 1},
      {3, 10, 1, 3},
      {32767, 2, 16384, 1},
      // a zero divisor divides nothing
      {10, 0, 0, 0},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // No row expects 99, so an output left unwritten fails.
    std::int16_t groups = 99;
    std::int16_t last = 99;
    text::DivideRoundUp(c.a, c.b, groups, last);
    EXPECT_EQ(groups, c.groups) << c.a << " / " << c.b;
    EXPECT_EQ(last, c.last) << c.a << " / " << c.b;
  }
}

}  // namespace
