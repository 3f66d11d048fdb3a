/*
 * Builds a Period from a month and year, a database name or a chooser text, and formats the texts
 * shown for it. The ways of making a period all end in OfMonth, so the two-digit year is derived
 * in one place. The names are composed from the same two-digit helper, and the data version, 0
 * until set, decides the currency.
 */
#include "shared/dates/period.h"

#include <array>
#include <cstdio>

#include "platform/os/cp1251.h"
#include "shared/dates/database_name.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace dates {

using namespace cp1251::literals;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

}  // namespace

std::string MonthName(int month) {
  static const std::array<std::string, 12> kNames = {
      "януари    "_cp, "февруари  "_cp, "март      "_cp, "април     "_cp, "май       "_cp, "юни       "_cp,
      "юли       "_cp, "август    "_cp, "септември "_cp, "октомври  "_cp, "ноември   "_cp, "декември  "_cp};
  if (month < 1 || month > 12) return std::string(10, ' ');
  return kNames[static_cast<std::size_t>(month - 1)];
}

Period Period::OfMonth(int month, int year) {
  Period p;
  p.month_ = month;
  p.year_ = year;
  // Adding 100 before the second remainder keeps the result in 0..99 for a negative year too: -1
  // gives 99, 2026 gives 26.
  p.year2_ = (year % 100 + 100) % 100;
  return p;
}

Period Period::OfMonthYear2(int month, int year2) { return OfMonth(month, year2 + 2000); }

std::optional<Period> Period::FromDatabaseName(std::string_view name) {
  // The length test must come first, as name[8] is read after it. The month is not checked for
  // range, so "vr4-00.00" reads as month 0 of 2000, an open period.
  if (name.size() < 9 || !isDigit(name[4]) || !isDigit(name[5]) || !isDigit(name[7]) || !isDigit(name[8]))
    return std::nullopt;
  return OfMonthYear2((name[4] - '0') * 10 + (name[5] - '0'), (name[7] - '0') * 10 + (name[8] - '0'));
}

int Period::dataVersionMajor() const { return dataVersion_ < 100 ? dataVersion_ : dataVersion_ / 100; }

int Period::dataVersionMinor() const { return dataVersion_ < 100 ? 0 : dataVersion_ % 100; }

int Period::currencyIndex() const { return dataVersion_ >= kEuroDataVersion ? kCurrencyEur : kCurrencyBgn; }

Period Period::next() const {
  Period following = month_ >= 12 ? OfMonth(1, year_ + 1) : OfMonth(month_ + 1, year_);
  // OfMonth starts at data version 0, so without this copy the month after a euro period would
  // count as leva.
  following.dataVersion_ = dataVersion_;
  return following;
}

std::string Period::currencyCode() const { return currencyIndex() == kCurrencyEur ? "EUR " : "BGN "; }

std::string Period::databaseName() const { return fileName() + " "; }

std::string Period::fileName() const { return std::string(kDatabaseNamePrefix) + monthDotYear2(); }

std::string Period::monthDigits() const { return twoDigits(month_); }

std::string Period::year2Digits() const { return twoDigits(year2_); }

std::string Period::monthDotYear2() const { return monthDigits() + "." + year2Digits(); }

std::string Period::monthYear2Digits() const { return monthDigits() + year2Digits(); }

std::string Period::archiveName() const { return "w4" + monthYear2Digits() + ".lzh"; }

std::string Period::monthName() const {
  // The isOpen test tells month 0 of an open period from the default Period, which also has month
  // 0 but gets ten plain blanks.
  if (month_ == 0 && isOpen()) return std::string(8, ' ') + std::string(2, '\0');
  return MonthName(month_);
}

std::string Period::yearText() const { return isOpen() ? text::formatI(4, year_) : std::string(4, ' '); }

std::string Period::monthYearText() const {
  text::FixedLine line;
  line.a(10, MonthName(month_)).a(4, yearText()).text(" г."_cp);
  return line.str();
}

std::string Period::statusText(std::size_t width) const {
  return text::padRight("Месец "_cp.str() + monthName() + yearText() + " г."_cp.str(), width);
}

std::string Period::chooserText() const { return monthDotYear2() + " " + monthYear2Digits() + "  "; }

std::optional<Period> Period::FromChooserText(std::string_view text) {
  if (text.size() < 5 || text[2] != '.') return std::nullopt;
  // Putting the prefix back moves the digits to the positions FromDatabaseName reads: "05.26"
  // becomes "vr4-05.26".
  return FromDatabaseName(std::string(kDatabaseNamePrefix) + std::string(text.substr(0, 5)));
}

}  // namespace dates
