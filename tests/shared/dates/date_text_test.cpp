/*
 * Checks the text side of dates: the distance between two sortable texts (YYYYMMDD), and the
 * parser that fills the numbers, the display text (DD.MM.YYYY) and the sortable text from one of
 * the three. The parser's arguments are both input and output, so each case compares all of them
 * afterwards, also where they must stay unchanged.
 */
#include "shared/dates/date_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using enum dates::DateCheck;

// Either text failing to read or naming no real date gives -1. Otherwise the order is free: 1
// March 2000 before 1 January 2000 still gives 60.
TEST(DaysBetweenDateTexts, ReadsSortableDates) {
  EXPECT_EQ(dates::DaysBetweenDateTexts("19810101", "19840301"), 1155);
  EXPECT_EQ(dates::DaysBetweenDateTexts("20000301", "20000101"), 60);
  EXPECT_EQ(dates::DaysBetweenDateTexts("20260230", "20260101"), -1);  // not a date
  EXPECT_EQ(dates::DaysBetweenDateTexts("2026O101", "20260101"), -1);  // a letter O
  EXPECT_EQ(dates::DaysBetweenDateTexts("        ", "20260101"), -1);
}

struct Parsed {
  dates::DateCheck result;
  int day, month, year;
  const char* display;
  const char* sortable;
};

// The mode picks the source: 0 reads the display text, -1 the sortable text, and 1 or 2 the three
// numbers.
struct ParseCase {
  const char* display;
  const char* sortable;
  int day, month, year;
  int mode;
  Parsed expected;
};

// Failure has two depths. 29.02.23 reads but is no date, so the year becomes 2023 while both texts
// stay. "15.03." has no year and does not read, so even the 9s remain.
TEST(ParseDateText, ReadsAndWritesBothTexts) {
  const ParseCase cases[] = {
      {"15.03.2026", "", 0, 0, 0, 0, {Valid, 15, 3, 2026, "15.03.2026", "20260315"}},
      {"1.3.26", "", 0, 0, 0, 0, {Valid, 1, 3, 2026, "01.03.2026", "20260301"}},
      {"01/03/2026", "", 0, 0, 0, 0, {Valid, 1, 3, 2026, "01.03.2026", "20260301"}},
      {"1-3-2026", "", 0, 0, 0, 0, {Valid, 1, 3, 2026, "01.03.2026", "20260301"}},
      {"29.2.84", "", 0, 0, 0, 0, {Valid, 29, 2, 1984, "29.02.1984", "19840229"}},
      {"", "20240229", 0, 0, 0, -1, {Valid, 29, 2, 2024, "29.02.2024", "20240229"}},
      {"", "", 5, 7, 99, 1, {Valid, 5, 7, 1999, "05.07.1999", "19990705"}},
      {"", "", 31, 12, 2069, 2, {Valid, 31, 12, 2069, "31.12.2069", "20691231"}},
      // valid reading, invalid date: the numbers are written, the texts are not
      {"31.04.2026", "old", 0, 0, 0, 0, {Invalid, 31, 4, 2026, "31.04.2026", "old"}},
      {"29.02.23", "old", 0, 0, 0, 0, {Invalid, 29, 2, 2023, "29.02.23", "old"}},
      {"", "", 1, 1, 70, 1, {Invalid, 1, 1, 2070, "", ""}},
      // does not read: nothing changes
      {"ab.03.2026", "old", 9, 9, 9, 0, {Invalid, 9, 9, 9, "ab.03.2026", "old"}},
      {"15.03.", "old", 9, 9, 9, 0, {Invalid, 9, 9, 9, "15.03.", "old"}},
      {"old", "2026-3-1", 9, 9, 9, -1, {Invalid, 9, 9, 9, "old", "2026-3-1"}},
  };
  for (const ParseCase& c : cases) {
    // Copies, because a valid date overwrites both texts, the source too: "1.3.26" comes back as
    // "01.03.2026".
    std::string display = c.display, sortable = c.sortable;
    int16_t day = static_cast<int16_t>(c.day), month = static_cast<int16_t>(c.month),
            year = static_cast<int16_t>(c.year);
    const dates::DateCheck result =
        dates::ParseDateText(display, day, month, year, sortable, static_cast<int16_t>(c.mode));
    const std::string label = std::string("[") + c.display + "] [" + c.sortable + "] mode " + std::to_string(c.mode);
    EXPECT_EQ(result, c.expected.result) << label;
    EXPECT_EQ(day, c.expected.day) << label;
    EXPECT_EQ(month, c.expected.month) << label;
    EXPECT_EQ(year, c.expected.year) << label;
    EXPECT_EQ(display, c.expected.display) << label;
    EXPECT_EQ(sortable, c.expected.sortable) << label;
  }
}

}  // namespace
