/*
 * Checks the conversions between CP1251 and UTF-8 in both directions, first against glibc's iconv
 * for all 256 bytes, then against tables of hand-written cases. The tables cover the lenient
 * conversion, which puts in a replacement, and the strict one, which fails and gives an offset.
 * Case folding is checked on CP1251 text.
 */
#include "platform/os/cp1251.h"

#include <iconv.h>

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace cp1251::literals;

// glibc's own CP1251 converter, as an independent reference. It has no
// character for 0x98, which the suite maps to U+0098.
std::string referenceUtf8(unsigned char byte) {
  if (byte == 0x98) return "\xC2\x98";
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  // The marker texts match no converted character, so a missing or failing iconv makes the
  // comparisons fail instead of passing unnoticed.
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return "<unconvertible>";
  // iconv lowers outLeft by what it wrote: the euro sign takes three bytes, leaving 5 of 8, so the
  // result has length 3.
  return std::string(out, sizeof out - outLeft);
}

TEST(Cp1251, EveryByteConvertsBothWays) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string utf8 = referenceUtf8(byte);
    all += static_cast<char>(byte);
    EXPECT_EQ(cp1251::toUtf8(std::string(1, static_cast<char>(byte))), utf8) << "byte " << b;
    EXPECT_EQ(cp1251::fromUtf8(utf8), std::string(1, static_cast<char>(byte))) << "byte " << b;
  }
  EXPECT_EQ(cp1251::fromUtf8(cp1251::toUtf8(all)), all);
}

TEST(Cp1251, LiteralsAndRuntimeConversionAgree) {
  EXPECT_EQ(cp1251::toUtf8("Запиши промените"_cp), "Запиши промените");
  EXPECT_EQ(cp1251::fromUtf8("Няма свободен User №5 – „€“"), "Няма свободен User №5 – „€“"_cp.str());
}

TEST(Cp1251, CharactersOutsideTheCodePageAndMalformedTextAreReplaced) {
  struct Case {
    std::string utf8;
    char replacement;
    std::string expected;
  };
  // A sequence that is wrong from its second byte on costs one replacement per byte, so E0 80 AF
  // gives three. A correct start that is merely cut off, E2 82, gives one. Some literals are split
  // because a hex escape would otherwise take the following A or B as another digit.
  const Case cases[] = {
      {"Müller", '?', "M?ller"},
      {"日本", '?', "??"},
      {"a\xF0\x9F\x98\x80z", '_', "a_z"},  // a character beyond the BMP
      {"A\xFF"
       "B",
       '?', "A?B"},                       // a byte that never starts UTF-8
      {"\xC0\xAF", '?', "??"},            // overlong "/"
      {"\xE0\x80\xAF", '?', "???"},       // overlong three-byte form
      {"\xED\xA0\x80", '?', "???"},       // a surrogate
      {"\xF4\x90\x80\x80", '?', "????"},  // above U+10FFFF
      {"\xE2\x82", '?', "?"},             // a cut-off euro sign
      {"\xE2\x82"
       "A",
       '?', "?A"},
      {"\x80", '?', "?"},  // a lone continuation byte
      {std::string("a\0b", 3), '?', std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(cp1251::fromUtf8(c.utf8, c.replacement), c.expected) << c.utf8;
}

}  // namespace

namespace {

TEST(Cp1251, StrictConversionNamesTheFirstFault) {
  struct Case {
    std::string utf8;
    bool ok;
    std::size_t badOffset;
  };
  const Case cases[] = {
      {"Запиши", true, 0},
      {"ab\xC0\xAF", false, 2},  // overlong "/"
      {"Мüller", false, 2},      // a character without a 1251 byte
      {"x\xE2\x82", false, 1},   // cut off
  };
  for (const Case& c : cases) {
    std::string out;
    std::size_t bad = 0;
    EXPECT_EQ(cp1251::fromUtf8Strict(c.utf8, out, &bad), c.ok) << c.utf8;
    // The offset is compared only after a failure, so nothing is required of it when the
    // conversion succeeds.
    if (!c.ok) {
      EXPECT_EQ(bad, c.badOffset) << c.utf8;
    }
  }
}

TEST(Cp1251, LowerCaseFoldsLatinAndCyrillic) {
  // Ё needs its own case: it lies outside the А to Я run in CP1251, at 0xA8 with ё at 0xB8, so the
  // run's distance of 0x20 does not fit it.
  EXPECT_EQ(cp1251::lowerCase("ИВАНОВ Ёлка Zunta №5"_cp), "иванов ёлка zunta №5"_cp.str());
}

}  // namespace
