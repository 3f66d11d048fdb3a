/*
 * Checks the calculator's arithmetic and its display line directly, without a window or the kit.
 * Each key script of the shared table is parsed into presses and fed to a new calculator, and the
 * display after the last press is compared with the table. Line formatting and the copied text are
 * then checked apart from any key sequence, with values on both sides of the limits.
 */
#include "tools/rudo/calculator.h"

#include <gtest/gtest.h>

#include <limits>

#include "key_script.h"
#include "tools/rudo/display_line.h"

namespace {

using rudo_test::displayCases;
using rudo_test::overflowLine;
using rudo_test::parseKeys;
using rudo_test::shows;

// COPY reads the display at that point and sends no key to the calculator, so typing goes on: "5
// COPY 2" leaves 52. Without a COPY, the string behind copied is left as it was.
std::string displayAfter(const char* keys, std::string* copied = nullptr) {
  rudo::Calculator calculator;
  for (const rudo_test::Press& press : parseKeys(keys)) {
    if (!press.copy)
      calculator.press(press.key);
    else if (copied)
      *copied = rudo::copyText(calculator.display());
  }
  return calculator.display();
}

TEST(Calculator, DisplayAfterEachKeySequence) {
  for (const auto& c : displayCases()) {
    ASSERT_EQ(c.display.size(), rudo::kDisplayWidth) << c.keys;
    std::string copied;
    EXPECT_EQ(displayAfter(c.keys, &copied), c.display) << "keys: " << c.keys;
    if (c.clipboard) {
      EXPECT_EQ(copied, *c.clipboard) << "keys: " << c.keys;
    }
  }
}

TEST(DisplayLine, ValuesAndLimits) {
  struct Case {
    double value;
    std::string line;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 9999999999.99999 fills all 16 places; a minus sign costs one, so negatives stop at nine
  // integer digits. The next whole number gives stars, half beyond it the overflow line.
  const Case cases[] = {
      {25, shows("25.00000")},
      {-3.5, shows("-3.50000")},
      {0.123456, shows("0.12346")},
      {-0.000001, shows("0.00000")},
      {9'999'999'999.99999, shows("9999999999.99999")},
      {10'000'000'000.0, shows("****************")},
      {10'000'000'000.5, overflowLine()},
      {-999'999'999.99999, shows("-999999999.99999")},
      {-1'000'000'000.0, shows("****************")},
      {-1'000'000'000.5, overflowLine()},
      {inf, overflowLine()},
      {-inf, overflowLine()},
      {nan, overflowLine()},
  };
  for (const Case& c : cases) EXPECT_EQ(rudo::valueLine(c.value, "  "), c.line) << c.value;
  EXPECT_EQ(rudo::valueLine(25, " M"), shows("25.00000", " M"));
  EXPECT_EQ(rudo::valueLine(inf, " M"), overflowLine());
}

TEST(DisplayLine, CopyTakesTheNumberWithoutLeadingBlanksOrMark) {
  struct Case {
    std::string line;
    std::string text;
  };
  // The explicit length 2 keeps both NUL characters, at which a plain literal would end; copying
  // must drop them like blanks.
  const Case cases[] = {
      {shows("25.00000"), "25.00000"},
      {shows("25.00000", " M"), "25.00000"},
      {shows("-999999999.99999"), "-999999999.99999"},
      {shows("****************"), "****************"},
      {"          .50000  ", ".50000"},
      {std::string("\0\0", 2) + std::string(6, ' ') + "12.50000  ", "12.50000"},
      {overflowLine(), overflowLine().substr(0, 16)},
  };
  for (const Case& c : cases) EXPECT_EQ(rudo::copyText(c.line), c.text) << c.line;
}

}  // namespace
