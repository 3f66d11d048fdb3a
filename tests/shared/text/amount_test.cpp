#include "shared/text/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/os/cp1251.h"

namespace {

using namespace cp1251::literals;
using enum text::Parsed;

struct AmountCase {
  std::string typed;  // padded with blanks to width
  std::size_t width;
  std::string layout;
  text::Parsed result;
  double value;
  std::string shown;  // the field afterwards, without its leading blanks
};

std::string field(const std::string& s, std::size_t width) {
  std::string f = s;
  f.resize(width, ' ');
  return f;
}

std::string rightAligned(const std::string& s, std::size_t width) { return std::string(width - s.size(), ' ') + s; }

TEST(ParseAmount, Table) {
  const std::string f102 = "(F10.2) ";
  const std::string f100 = "(F10.0) ";
  const std::vector<AmountCase> cases = {
      // every decimal mark reads as a point
      {"12.50", 15, f102, Number, 12.5, "12.50"},
      {"12,50", 15, f102, Number, 12.5, "12.50"},
      {"12=50", 15, f102, Number, 12.5, "12.50"},
      {"12"_cp.str() + "л"_cp.str() + "50", 15, f102, Number, 12.5, "12.50"},
      {"12"_cp.str() + "Л"_cp.str() + "50", 15, f102, Number, 12.5, "12.50"},
      // blanks anywhere are dropped
      {"  1 000  ", 15, f102, Number, 1000, "1000.00"},
      {" - 7 ", 15, f102, Number, -7, "-7.00"},
      // empty field: zero
      {"", 15, f102, Number, 0, "0.00"},
      {"", 10, f102, Number, 0, "0.00"},
      // free-form number
      {"1e3", 15, f102, Number, 1000, "1000.00"},
      {"+.5", 15, f102, Number, 0.5, "0.50"},
      {"7.", 15, f100, Number, 7, "7."},
      {"1234", 15, f100, Number, 1234, "1234."},
      {"12.5", 15, "(F7.0)  ", Number, 12.5, "13."},
      {"2,675", 15, "(f10.2) ", Number, 2.675, "2.68"},
      {"-12.345", 15, f102, Number, -12.345, "-12.35"},
      {"-0", 15, f102, Number, 0, "0.00"},
      // not numbers: value 0, field unchanged
      {"1.234,56", 15, f102, NotANumber, 0, "1.234,56"},
      {"abc", 15, f102, NotANumber, 0, "abc"},
      {"inf", 15, f102, NotANumber, 0, "inf"},
      {"nan", 15, f102, NotANumber, 0, "nan"},
      {"0x10", 15, f102, NotANumber, 0, "0x10"},
      {"1e", 15, f102, NotANumber, 0, "1e"},
      {".", 15, f102, NotANumber, 0, "."},
      {"12-", 15, f102, NotANumber, 0, "12-"},
      {"1e999", 15, f102, NotANumber, 0, "1e999"},
      {"12 лв."_cp, 15, f102, NotANumber, 0, "12 лв."_cp},
      // too wide for the layout: read, shown as asterisks
      {"123456789012", 15, f102, Number, 123456789012.0, "**********"},
      {"99999999.995", 15, f102, Number, 99999999.995, "**********"},
      // the layout cannot be written into the field, or is no layout
      {"5", 8, f102, NotANumber, 0, "5"},
      {"5", 15, "(I5)    ", NotANumber, 0, "5"},
      {"5", 15, "(F0.2)  ", NotANumber, 0, "5"},
      {"5", 15, "F10.2   ", NotANumber, 0, "5"},
  };
  for (const AmountCase& c : cases) {
    std::string text = field(c.typed, c.width);
    double value = -1;
    const text::Parsed result = text::ParseAmount(text, value, c.layout);
    SCOPED_TRACE("typed \"" + c.typed + "\" layout " + c.layout);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_FALSE(value == 0 && std::signbit(value));
    if (c.result == Number)
      EXPECT_EQ(text, rightAligned(c.shown, c.width));
    else
      EXPECT_EQ(text, field(c.typed, c.width));
  }
}

TEST(ParseAmount, ReadsOnlyTheFirstTwentyCharacters) {
  // What lies after column 20 is not read, be it junk...
  std::string text = field("5", 20) + "junk";
  double value = 0;
  EXPECT_EQ(text::ParseAmount(text, value, "(F10.2) "), text::Parsed::Number);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(text, rightAligned("5.00", 24));

  // ...or the number itself, when twenty blanks come first.
  text = field("", 20) + "5";
  EXPECT_EQ(text::ParseAmount(text, value, "(F10.2) "), text::Parsed::NotANumber);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(text, field("", 20) + "5");

  text = "1000000000000000000099";
  EXPECT_EQ(text::ParseAmount(text, value, "(F22.0) "), text::Parsed::Number);
  EXPECT_EQ(value, 1e19);
  EXPECT_EQ(text, " 10000000000000000000.");
}

}  // namespace
