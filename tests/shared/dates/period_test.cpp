/*
 * Pins down the period value that ties a month and year to a database name. One direction parses a
 * name such as "vr4-05.26 " into numbers; the other goes from a built period to its names and
 * texts, and for open periods a name and its chooser text must read as the same period. Further
 * tests cover what the data version decides, the step to the next month, and the free month-name
 * function. Cyrillic expectations are compared as CP1251 bytes, one byte a letter, so the padding
 * widths count bytes.
 */
#include "shared/dates/period.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/cp1251.h"

namespace {

using namespace cp1251::literals;
using dates::Period;

// The name is read by position: "05" at offsets 4 and 5, "26" at 7 and 8. In "vr4-5.26 " offset 5
// holds the dot, so it does not read, and "vr4-05.2" ends one character early. The separator is
// not looked at, as "vr4-05,26" shows, and the month is not held to 1..12, so 00 and 13 both read.
TEST(Period, ReadsTheMonthAndYearOfADatabaseName) {
  struct Case {
    const char* name;
    bool reads;
    int month, year, year2;
  };
  const Case cases[] = {
      {"vr4-05.26 ", true, 5, 2026, 26},
      {"VR4-01.26", true, 1, 2026, 26},  // the prefix is not looked at
      {"vr4-12.99 ", true, 12, 2099, 99},
      {"vr4-01.00", true, 1, 2000, 0},
      {"vr4-03.30", true, 3, 2030, 30},
      {"vr4-07.81", true, 7, 2081, 81},  // no century window
      {"vr4-00.00", true, 0, 2000, 0},
      {"vr4-13.27", true, 13, 2027, 27},
      {"vr4-5.26 ", false, 0, 0, 0},
      {"vr4-05.2x", false, 0, 0, 0},
      {"vr4-05,26", true, 5, 2026, 26},
      {"vr4-05.2", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto period = Period::FromDatabaseName(c.name);
    ASSERT_EQ(period.has_value(), c.reads) << c.name;
    // A name that does not read leaves no period to look into; the zeros in its row are never
    // compared.
    if (!period) continue;
    EXPECT_EQ(period->month(), c.month) << c.name;
    EXPECT_EQ(period->year(), c.year) << c.name;
    EXPECT_EQ(period->year2(), c.year2) << c.name;
    // Even month 0 of "vr4-00.00" counts as open, which sets it apart from a default Period with
    // the same digits.
    EXPECT_TRUE(period->isOpen()) << c.name;
  }
}

TEST(Period, NamesAndTextsOfTheMonth) {
  struct Case {
    Period period;
    const char* databaseName;
    const char* monthName;  // UTF-8
    const char* yearText;
    const char* chooser;
  };
  const Case cases[] = {
      {Period::OfMonth(1, 2026), "vr4-01.26 ", "януари    ", "2026", "01.26 0126  "},
      {Period::OfMonth(12, 2025), "vr4-12.25 ", "декември  ", "2025", "12.25 1225  "},
      {Period::OfMonth(9, 2000), "vr4-09.00 ", "септември ", "2000", "09.00 0900  "},
      {Period::OfMonth(2, 2037), "vr4-02.37 ", "февруари  ", "2037", "02.37 0237  "},
      {Period::OfMonth(6, 1999), "vr4-06.99 ", "юни       ", "1999", "06.99 0699  "},
      {Period::OfMonthYear2(11, 30), "vr4-11.30 ", "ноември   ", "2030", "11.30 1130  "},
      {Period::OfMonth(13, 2026), "vr4-13.26 ", "          ", "2026", "13.26 1326  "},
      {Period{}, "vr4-00.00 ", "          ", "    ", "00.00 0000  "},
  };
  for (const Case& c : cases) {
    const std::string name = c.databaseName;
    EXPECT_EQ(c.period.databaseName(), name);
    // The database name is ten characters with a closing blank; the file name drops that blank.
    EXPECT_EQ(c.period.fileName(), name.substr(0, 9));
    EXPECT_EQ(c.period.monthDotYear2(), name.substr(4, 5));
    EXPECT_EQ(c.period.monthYear2Digits(), name.substr(4, 2) + name.substr(7, 2));
    EXPECT_EQ(c.period.monthName(), cp1251::fromUtf8(c.monthName)) << name;
    EXPECT_EQ(c.period.yearText(), c.yearText) << name;
    EXPECT_EQ(c.period.monthYearText(), cp1251::fromUtf8(c.monthName) + c.yearText + " г."_cp.str()) << name;
    // The status line is filled to the asked width: 6 for the word and its blank, 10 for the
    // month, 4 for the year, 3 for the ending make 23, so 17 blanks reach 40.
    EXPECT_EQ(c.period.statusText(40),
              "Месец "_cp.str() + cp1251::fromUtf8(c.monthName) + c.yearText + " г."_cp.str() + std::string(17, ' '));
    EXPECT_EQ(c.period.chooserText(), c.chooser);
    if (c.period.isOpen()) {
      // The two readings are compared with each other, not with c.period, because two digits lose
      // the century: June 1999 is named "vr4-06.99 " and reads back as 2099.
      EXPECT_EQ(Period::FromChooserText(c.chooser), Period::FromDatabaseName(name)) << name;
    }
  }
}

TEST(Period, MonthZeroOfAnOpenDatabaseKeepsItsOldName) {
  // The carry-over database "vr4-00.00": its month name was always eight
  // blanks and two zero bytes, while the printed page names it with blanks.
  const Period carryOver = *Period::FromDatabaseName("vr4-00.00");
  // The zero bytes are built by count, since a plain literal would end at the first of them.
  EXPECT_EQ(carryOver.monthName(), std::string(8, ' ') + std::string(2, '\0'));
  EXPECT_EQ(carryOver.monthYearText(), std::string(10, ' ') + "2000" + " г."_cp.str());
  EXPECT_EQ(Period{}.monthName(), std::string(10, ' '));
}

// From 100 on, the version splits into hundreds and remainder: 1101 gives 11 and 1. Below 100 the
// number itself is the major part, so 99 gives 99 and 0. The currency changes between 1025 and
// 1026.
TEST(Period, CurrencyAndShownVersionByDataVersion) {
  struct Case {
    int project;
    int index;
    const char* code;
    int major, minor;
  };
  const Case cases[] = {{85, 1, "BGN ", 85, 0},    {99, 1, "BGN ", 99, 0},    {100, 1, "BGN ", 1, 0},
                        {1025, 1, "BGN ", 10, 25}, {1026, 2, "EUR ", 10, 26}, {1101, 2, "EUR ", 11, 1}};
  for (const Case& c : cases) {
    Period period = Period::OfMonth(1, 2026);
    EXPECT_EQ(period.currencyCode(), "BGN ");  // until the data version says otherwise
    period.setDataVersion(c.project);
    EXPECT_EQ(period.currencyIndex(), c.index) << c.project;
    EXPECT_EQ(period.currencyCode(), c.code) << c.project;
    EXPECT_EQ(period.dataVersionMajor(), c.major) << c.project;
    EXPECT_EQ(period.dataVersionMinor(), c.minor) << c.project;
  }
  // An exact comparison: the constant is 1.95583 rounded to single precision, so the double
  // nearest to 1.95583 would fail here.
  EXPECT_EQ(Period::levaPerEuro(), 1.9558299779891968);
}

TEST(Period, TheNextMonth) {
  struct Case {
    Period from;
    int month, year;
    const char* databaseName;
  };
  const Case cases[] = {
      {Period::OfMonth(5, 2026), 6, 2026, "vr4-06.26 "},
      {Period::OfMonth(12, 2026), 1, 2027, "vr4-01.27 "},
      {Period::OfMonth(13, 2026), 1, 2027, "vr4-01.27 "},  // a month past December as December
      {*Period::FromDatabaseName("vr4-00.00"), 1, 2000, "vr4-01.00 "},
      {Period::OfMonth(12, 2099), 1, 2100, "vr4-01.00 "},
  };
  for (const Case& c : cases) {
    Period from = c.from;
    from.setDataVersion(1025);
    const Period next = from.next();
    EXPECT_EQ(next.month(), c.month) << c.databaseName;
    EXPECT_EQ(next.year(), c.year) << c.databaseName;
    // With two year digits January 2100 gets the same name as January 2000, so the name alone
    // cannot tell them apart; the year check above does.
    EXPECT_EQ(next.databaseName(), c.databaseName);
    EXPECT_EQ(next.dataVersion(), 1025) << "the next month keeps the data version";
  }
}

// Numbers outside 1..12 give ten blanks, so callers get the same width whatever the month.
TEST(MonthName, TwelveNamesAndBlanksAround) {
  EXPECT_EQ(dates::MonthName(0), std::string(10, ' '));
  EXPECT_EQ(dates::MonthName(1), "януари    "_cp.str());
  EXPECT_EQ(dates::MonthName(12), "декември  "_cp.str());
  EXPECT_EQ(dates::MonthName(-1), std::string(10, ' '));
  EXPECT_EQ(dates::MonthName(13), std::string(10, ' '));
}

}  // namespace
