/*
 * Pins how numbers go into fixed-width fields and come back out. Tables give the exact characters
 * expected of the real and integer writers, where overflow fills the width with asterisks, and the
 * result and value expected of the readers. Later tests join the two sides: typed half cents are
 * read and then written, and written amounts are read back. The last ones place items over
 * existing characters through spans, or append them to a FixedLine from left to right.
 */
#include "shared/text/fixed_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/os/cp1251.h"

namespace {

using namespace cp1251::literals;
using enum text::Parsed;

TEST(FixedFormat, RealsTable) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    int w, d;
    double value;
    const char* shown;
  };
  // The width covers sign and point: -99.99 fills F6.2 exactly and overflows F5.2. Whether a value
  // fits is judged after rounding, so 999.995 needs the 7 places of 1000.00. The + 2 in the 1e20
  // row steps over two leading blanks of the literal, leaving the 30 characters of the width.
  const Case cases[] = {
      {10, 2, 12.5, "     12.50"},
      {10, 2, -12.5, "    -12.50"},
      {10, 2, 0, "      0.00"},
      // the leading zero stays while there is room, goes only to fit
      {5, 2, 0.5, " 0.50"},
      {4, 2, 0.5, "0.50"},
      {3, 2, 0.5, ".50"},
      {4, 2, -0.5, "-.50"},
      {3, 2, -0.5, "***"},
      // no minus sign on a zero
      {5, 2, -0.0, " 0.00"},
      {5, 2, -0.004, " 0.00"},
      {4, 2, -0.004, "0.00"},
      {2, 0, -0.4, "0."},
      // halves away from zero, decimal halves stored a hair below included
      {5, 2, 2.675, " 2.68"},
      {5, 2, -2.675, "-2.68"},
      {5, 2, 1.005, " 1.01"},
      {5, 2, 0.125, " 0.13"},
      {5, 2, 0.285, " 0.29"},
      {6, 1, 0.25, "   0.3"},
      {5, 2, 2.67499, " 2.67"},
      {5, 2, -0.005, "-0.01"},
      {14, 2, 1234567.895, "    1234567.90"},
      {14, 2, 1000000.004, "    1000000.00"},
      // d = 0 keeps the point
      {5, 0, 12, "  12."},
      {5, 0, 2.5, "   3."},
      {5, 0, -2.5, "  -3."},
      {1, 0, 0, "*"},
      // overflow: w asterisks; the minus sign counts
      {6, 2, 999.99, "999.99"},
      {6, 2, 999.995, "******"},
      {7, 2, 999.995, "1000.00"},
      {6, 2, 1000, "******"},
      {5, 2, 99.99, "99.99"},
      {5, 2, 100, "*****"},
      {6, 2, -99.99, "-99.99"},
      {5, 2, -99.99, "*****"},
      {11, 2, 99999999.99, "99999999.99"},
      {11, 2, 100000000, "***********"},
      {16, 5, 25, "        25.00000"},
      {10, 2, inf, "**********"},
      {10, 2, -inf, "**********"},
      {10, 2, std::nan(""), "**********"},
      {30, 2, 1e20, "        100000000000000000000.00" + 2},
      {10, 2, 1e300, "**********"},
      {25, 2, 0.1 + 0.2, "                     0.30"},
      {0, 2, 5, ""},
      // more decimals than a double holds digits for
      {48, 45, 0, " 0.000000000000000000000000000000000000000000000"},
      {46, 45, -0.0, ".000000000000000000000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::formatF(c.w, c.d, c.value), c.shown) << "F" << c.w << "." << c.d << " of " << c.value;
  }
}

TEST(FixedFormat, IntegersTable) {
  struct Case {
    int w, m;
    long long value;
    const char* shown;
  };
  // The minus sign is not one of the m digits: -7 in I4.3 takes all four places as -007. With m =
  // 0 a zero is written as blanks alone, and m above w cannot fit, even for 1. LLONG_MIN is here
  // because its magnitude does not fit in a long long.
  const Case cases[] = {
      {5, 1, 42, "   42"},
      {5, 1, -42, "  -42"},
      {1, 1, 0, "0"},
      {2, 1, 99, "99"},
      {2, 1, 100, "**"},
      {3, 1, -100, "***"},
      {1, 1, -1, "*"},
      // Iw.m: leading zeros up to m digits
      {2, 2, 3, "03"},
      {2, 2, 0, "00"},
      {4, 3, -7, "-007"},
      {5, 3, 12345, "12345"},
      {2, 2, 123, "**"},
      {2, 3, 1, "**"},
      {3, 0, 0, "   "},
      {3, 0, 5, "  5"},
      {20, 1, LLONG_MIN, "-9223372036854775808"},
      {19, 1, LLONG_MAX, "9223372036854775807"},
      {40, 30, -12, "         -000000000000000000000000000012"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::formatI(c.w, c.m, c.value), c.shown) << "I" << c.w << "." << c.m << " of " << c.value;
  }
  EXPECT_EQ(text::formatI(4, 7), "   7");
  EXPECT_EQ(text::formatI(0, 7), "");
}

TEST(FixedFormat, EveryTypedHalfCentRoundsAwayFromZero) {
  // "N.NN5" as typed, for every amount up to 2000.00: the double holding it
  // lies a hair above or below the half, the written cents must not care.
  for (long long cents = 0; cents < 200000; ++cents) {
    // I2.2 keeps the leading zero of the cents: 205 gives "2.05", where a plain 5 would give
    // "2.5".
    const std::string typed = std::to_string(cents / 100) + "." + text::formatI(2, 2, cents % 100);
    double half = 0;
    double below = 0;
    // For cents = 267 these read 2.675 and 2.6749, which must be written as 2.68 and 2.67.
    ASSERT_EQ(text::readReal(typed + "5", half), text::Parsed::Number);
    ASSERT_EQ(text::readReal(typed + "49", below), text::Parsed::Number);
    // The expected texts come from whole cents, which lie far from any half, so they do not depend
    // on the rounding under test.
    const std::string up = text::formatF(12, 2, (cents + 1) / 100.0);
    const std::string down = text::formatF(12, 2, cents / 100.0);
    ASSERT_EQ(text::formatF(12, 2, half), up) << typed << "5";
    ASSERT_EQ(text::formatF(12, 2, -half), text::formatF(12, 2, -(cents + 1) / 100.0)) << "-" << typed << "5";
    ASSERT_EQ(text::formatF(12, 2, below), down) << typed << "49";
  }
}

TEST(FixedFormat, ReadRealTable) {
  struct Case {
    const char* field;
    text::Parsed result;
    double value;
  };
  // Too small an exponent reads as zero, too large a one is refused. Blanks are accepted around
  // the number but not inside it, and a tab does not count as a blank.
  const Case cases[] = {
      {" 12.5 ", Number, 12.5},
      {"-12.5", Number, -12.5},
      {"+.5", Number, 0.5},
      {"5.", Number, 5},
      {"007", Number, 7},
      {"-1.5E2", Number, -150},
      {"1.5d3", Number, 1500},
      {"1.5D-1", Number, 0.15},
      {"2e+2", Number, 200},
      {"1e-400", Number, 0},
      {"-0", Number, 0},
      // refused
      {"", NotANumber, 0},
      {"   ", NotANumber, 0},
      {"1 2", NotANumber, 0},
      {"1.2.3", NotANumber, 0},
      {"1,5", NotANumber, 0},
      {"inf", NotANumber, 0},
      {"-infinity", NotANumber, 0},
      {"nan", NotANumber, 0},
      {"0x10", NotANumber, 0},
      {"1e", NotANumber, 0},
      {"e5", NotANumber, 0},
      {".", NotANumber, 0},
      {"+", NotANumber, 0},
      {"--5", NotANumber, 0},
      {"12a", NotANumber, 0},
      {"1e400", NotANumber, 0},
      {"1e5.5", NotANumber, 0},
      {"\t5", NotANumber, 0},
      {"5/", NotANumber, 0},
      {"3*5", NotANumber, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that a refused field still sets the value to 0.
    double value = -1;
    EXPECT_EQ(text::readReal(c.field, value), c.result) << "\"" << c.field << "\"";
    EXPECT_EQ(value, c.value) << "\"" << c.field << "\"";
    // -0.0 equals 0 in the comparison above, so the sign of a zero needs its own check.
    EXPECT_FALSE(value == 0 && std::signbit(value)) << "\"" << c.field << "\"";
  }
}

TEST(FixedFormat, ReadIntegerTable) {
  struct Case {
    const char* field;
    text::Parsed result;
    long long value;
  };
  // The limit depends on the sign: 9223372036854775808 is read with a minus and refused without
  // one.
  const Case cases[] = {
      {" 42 ", Number, 42},
      {"-7", Number, -7},
      {"+7", Number, 7},
      {"0012", Number, 12},
      {"-9223372036854775808", Number, LLONG_MIN},
      {"", NotANumber, 0},
      {"  ", NotANumber, 0},
      {"4.0", NotANumber, 0},
      {"1 2", NotANumber, 0},
      {"-", NotANumber, 0},
      {"+-1", NotANumber, 0},
      {"12x", NotANumber, 0},
      {"1e3", NotANumber, 0},
      {"9223372036854775808", NotANumber, 0},
      {"0x10", NotANumber, 0},
  };
  for (const Case& c : cases) {
    long long value = -1;
    EXPECT_EQ(text::readInteger(c.field, value), c.result) << "\"" << c.field << "\"";
    EXPECT_EQ(value, c.value) << "\"" << c.field << "\"";
  }
}

TEST(FixedFormat, ReadIwTakesTheFirstWCharactersAndBlanksCountAsNothing) {
  struct Case {
    const char* text;
    int w;
    text::Parsed result;
    long long value;
  };
  // Unlike readInteger, a blank or empty field reads as 0 here. Characters past w play no part:
  // "0000015" in I2 is just "00", and a text shorter than w is taken as it is.
  const Case cases[] = {
      {" 5", 2, Number, 5},    {"5 ", 2, Number, 5},    {"123", 2, Number, 12},    {"  ", 2, Number, 0},
      {"", 2, Number, 0},      {"7", 2, Number, 7},     {"0000015", 2, Number, 0}, {"5x", 2, NotANumber, 0},
      {"x", 1, NotANumber, 0}, {"-", 1, NotANumber, 0},
  };
  for (const Case& c : cases) {
    long long value = -1;
    EXPECT_EQ(text::readI(c.text, c.w, value), c.result) << "\"" << c.text << "\" I" << c.w;
    EXPECT_EQ(value, c.value) << "\"" << c.text << "\" I" << c.w;
  }
}

TEST(FixedFormat, WrittenAmountsReadBack) {
  for (double v : {0.0, 0.01, -0.01, 12.5, -1234567.89, 99999999.99}) {
    double back = 0;
    ASSERT_EQ(text::readReal(text::formatF(12, 2, v), back), text::Parsed::Number) << v;
    // Exact equality is meant: these values have at most two decimals, so the written text names
    // the same decimal as the literal and reads as the same double.
    EXPECT_EQ(back, v);
  }
}

TEST(FixedFormat, ItemsWrittenOverAFieldLeaveTheRestOfTheLine) {
  std::string line = "[" + std::string(16, '#') + "]";
  // The spans point into the line itself, so its length must not change while they are in use.
  const std::span<char> inside = std::span<char>(line).subspan(1, 16);
  // The length of the span is the width, so only the decimals or least digits are passed. Widths
  // 8, 3 and 3 use 14 of the 16 places, and the last two keep their "#".
  text::putF(inside.subspan(0, 8), 2, -3.5);
  text::putI(inside.subspan(8, 3), 2, 7);
  text::putF(inside.subspan(11, 3), 2, 100);
  EXPECT_EQ(line, "[   -3.50 07***##]");
}

TEST(FixedLine, ClearedForTheNextLine) {
  text::FixedLine line;
  line.a(20, "a first, longer line").i(5, 1);
  // The first line is 25 characters and the second 9, so anything left over from the first would
  // show at the end.
  line.clear().f(6, 2, 1.5).a(3, "ab");
  EXPECT_EQ(line.str(), "  1.50ab ");
}

TEST(FixedLine, WritesItemsLeftToRight) {
  text::FixedLine line;
  // a() cuts or fills its text to the width, while text() adds it whole. An item that overflows
  // fills only its own width with asterisks, so the widths still add up to 33.
  line.i(5, 42).x(2).f(10, 2, 1234.5).a(6, "ABCDEFGH").text("|").a(4, "AB").i(2, 2, 3).f(3, 0, 1e9);
  EXPECT_EQ(line.str(), "   42     1234.50ABCDEF|AB  03***");
  EXPECT_EQ(line.size(), 33u);
}

TEST(FixedLine, WidthsCountCodePageBytes) {
  text::FixedLine line;
  // "Иван" is four bytes in code page 1251, so a width of 3 drops exactly one letter; counted in
  // UTF-8 the cut would fall inside the second.
  line.a(3, "Иван"_cp).text(" * "_cp).a(6, "Ив"_cp).i(2, 2, 7).text(".2026 г."_cp);
  EXPECT_EQ(line.str(), "Ива * Ив    07.2026 г."_cp.str());
}

}  // namespace
