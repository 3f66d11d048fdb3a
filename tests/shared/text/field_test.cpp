/*
 * Checks cutting trailing blanks off a field and bringing text to a fixed width, both counted in
 * code page bytes.
 */
#include "shared/text/field.h"

#include <gtest/gtest.h>

#include "platform/os/cp1251.h"

namespace {

using namespace cp1251::literals;

TEST(Field, TrimRightDropsOnlyTrailingBlanks) {
  EXPECT_EQ(text::trimRight("  Иван  "_cp), "  Иван"_cp.view());
  EXPECT_EQ(text::trimRight("     "), "");
  EXPECT_EQ(text::trimRight(""), "");
  // The explicit lengths keep the zero byte in the text; it is no blank, so trimming stops there.
  EXPECT_EQ(text::trimRight(std::string_view("a\0 ", 3)), std::string_view("a\0", 2));
}

TEST(Field, PadRightCutsOrFillsToTheWidthInBytes) {
  EXPECT_EQ(text::padRight("ab", 5), "ab   ");
  EXPECT_EQ(text::padRight("abcdef", 3), "abc");
  EXPECT_EQ(text::padRight("Петров"_cp, 4), "Петр"_cp.str());
  EXPECT_EQ(text::padRight("", 0), "");
}

}  // namespace
