#include "shared/text/shown_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "shared/text/fixed_format.h"

namespace {

struct Item {
  bool real;
  int w, digits;
  double value;
};

// Every showing of `items` gives the texts that formatting each value afresh
// gives, whatever the places held at the showing before.
std::vector<std::string> show(text::ShownNumbers& shown, const std::vector<Item>& items) {
  shown.restart();
  std::vector<std::string> out;
  for (const Item& item : items)
    out.emplace_back(item.real ? shown.f(item.w, item.digits, item.value)
                               : shown.i(item.w, item.digits, static_cast<long long>(item.value)));
  return out;
}

std::vector<std::string> fresh(const std::vector<Item>& items) {
  std::vector<std::string> out;
  for (const Item& item : items)
    out.push_back(item.real ? text::formatF(item.w, item.digits, item.value)
                            : text::formatI(item.w, item.digits, static_cast<long long>(item.value)));
  return out;
}

TEST(ShownNumbers, EachShowingReadsAsIfFormattedAfresh) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<Item>> showings = {
      {{true, 10, 2, 1077.5}, {true, 6, 1, 0.0}, {false, 2, 1, 7}, {true, 30, 2, 1e20}},
      // the same again
      {{true, 10, 2, 1077.5}, {true, 6, 1, 0.0}, {false, 2, 1, 7}, {true, 30, 2, 1e20}},
      // a value, a width, the decimals and the kind changed at their places
      {{true, 10, 2, 1077.25}, {true, 5, 1, 0.0}, {false, 2, 2, 7}, {false, 30, 1, 12}},
      // the bits tell -0.0 from 0.0 and a NaN from everything
      {{true, 10, 2, -0.0}, {true, 5, 1, nan}, {true, 2, 1, 7}, {false, 30, 1, 12}},
      // a showing of fewer places, then of more
      {{true, 10, 2, -0.0}},
      {{true, 10, 2, 3.0}, {true, 5, 1, nan}, {true, 2, 1, 7}, {false, 30, 1, 12}, {true, 8, 3, -1.5}},
  };
  text::ShownNumbers shown;
  for (const std::vector<Item>& items : showings) EXPECT_EQ(show(shown, items), fresh(items));
}

}  // namespace
