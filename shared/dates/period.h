// The working period: the month a period database holds, the data version it
// was written with and so the currency its amounts are kept in. The database
// is named after the month, "vr4-MM.YY" (a two-digit year standing for
// 2000 + YY), held in a 10-character field with one trailing blank
// ("vr4-05.26 "); shared/dates/database_name.h checks and cuts such names.
//
// A default Period is "no period open": month 0, year 0, data version 0,
// leva. Everything a program prints about the period is formatted here, from
// the one value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dates {

// The currency of a period database: 1 leva, 2 euro (the index stored beside
// amounts and compared by the programs).
inline constexpr int kCurrencyBgn = 1;
inline constexpr int kCurrencyEur = 2;

// The fixed rate of the lev to the euro, as the programs have always held it.
inline constexpr double kLevaPerEuro = 1.9558299779891968;

// The data version of a database (its header's project number, the version
// x 100: 1026 is 10.26). From this version on a database keeps its amounts in
// euro; the conversion of a database in leva raises it to this.
inline constexpr int kEuroDataVersion = 1026;

class Period {
 public:
  Period() = default;

  // Month 1..12 (other values are kept and named with blanks) of a four-digit
  // year; the two-digit year is its last two digits (a name cannot tell 1999
  // from 2099: every name reads as 2000 + YY).
  static Period OfMonth(int month, int year);
  // Month of the two-digit year 2000 + year2.
  static Period OfMonthYear2(int month, int year2);
  // The month and two-digit year of a database name: digits at characters
  // 5-6 and 8-9 ("vr4-05.26" and "VR4-05.26 " both read as May 2026). Empty
  // when any of those four is not a digit. The prefix is not checked.
  static std::optional<Period> FromDatabaseName(std::string_view name);

  // The month after this one, of the same data version: December, and any
  // month past it, is followed by January of the next year.
  Period next() const;

  int month() const { return month_; }
  // The four-digit year, the data year by which the programs choose an
  // edition, a declaration layout and the year's rules; 0 when no period is
  // open.
  int year() const { return year_; }
  int year2() const { return year2_; }  // 0..99
  bool isOpen() const { return year_ != 0; }

  // The data version of the period's database (0 until one is known: leva).
  int dataVersion() const { return dataVersion_; }
  void setDataVersion(int version) { dataVersion_ = version; }
  // The version as shown, 10 and 26 of 1026; a number below 100 is a whole
  // version (85 is 85.00).
  int dataVersionMajor() const;
  int dataVersionMinor() const;

  // The currency of the amounts, by the data version.
  int currencyIndex() const;
  // "BGN " or "EUR ".
  std::string currencyCode() const;
  static constexpr double levaPerEuro() { return kLevaPerEuro; }

  // "vr4-MM.YY " (10 characters).
  std::string databaseName() const;
  // "vr4-MM.YY", the file's name (9 characters).
  std::string fileName() const;
  // "MM" and "YY".
  std::string monthDigits() const;
  std::string year2Digits() const;
  // "MM.YY", the five characters after "vr4-".
  std::string monthDotYear2() const;
  // "MMYY", as archive names carry the period.
  std::string monthYear2Digits() const;
  // "w4MMYY.lzh", the name of the month's archive.
  std::string archiveName() const;

  // The month's lower-case name, blank-padded to 10 ("май       "); 10
  // blanks outside 1..12. Month 0 of an open period
  // (the carry-over database "vr4-00.00") names as 8 blanks and two zero bytes.
  std::string monthName() const;
  // The four-digit year ("2026"); 4 blanks when no period is open.
  std::string yearText() const;
  // MonthName(month) and year text and " г." ("май       2026 г."), the
  // period line of printed pages.
  std::string monthYearText() const;
  // "Месец " + month name + year text + " г.", blank-padded to `width`: the
  // period field of the programs' status bars.
  std::string statusText(std::size_t width) const;
  // "MM.YY MMYY  " (12 characters), as the period chooser answers.
  std::string chooserText() const;
  // The period of a chooser text: "MM.YY" in its first five characters.
  static std::optional<Period> FromChooserText(std::string_view text);

  friend bool operator==(const Period&, const Period&) = default;

 private:
  int month_ = 0;
  int year_ = 0;
  int year2_ = 0;
  int dataVersion_ = 0;
};

// The lower-case month name of month 1..12, blank-padded to 10; 10 blanks for
// any other month.
std::string MonthName(int month);

}  // namespace dates
