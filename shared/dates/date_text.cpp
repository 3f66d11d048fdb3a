/*
 * Reads dates from sortable text (YYYYMMDD) and display text (DD.MM.YYYY) and writes both forms
 * back. The two readers cut the text into fields with readField, which moves a shared position
 * forward; they only look for numbers and leave the calendar check to the functions of date.h.
 * ParseDateText normalizes and validates before it rewrites either text.
 */
#include "shared/dates/date_text.h"

#include <optional>

#include "shared/dates/date.h"
#include "shared/text/field.h"

namespace dates {
namespace {

struct Dmy {
  int16_t day, month, year;
};

bool isSeparator(char c) { return c == '.' || c == '/' || c == '-'; }

// One integer field of at most `width` characters from `pos`. With
// separators, a separator ends the field early and is passed over. Blanks
// inside the field are ignored; a field needs at least one digit.
std::optional<int16_t> readField(std::string_view text, std::size_t& pos, std::size_t width, bool separators) {
  // With at most four digits to a field, the value cannot pass 9999 and fits int16_t.
  int value = 0;
  bool anyDigit = false;
  std::size_t used = 0;
  for (; used < width && pos + used < text.size(); ++used) {
    const char c = text[pos + used];
    if (separators && isSeparator(c)) {
      // The position moves past the separator, so the next field starts right after it and short
      // fields work: in "5/6/26" the month is read from position 2.
      pos += used + 1;
      return anyDigit ? std::optional<int16_t>(static_cast<int16_t>(value)) : std::nullopt;
    }
    // A skipped blank still uses up a place of the width.
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    anyDigit = true;
  }
  pos += used;
  if (!anyDigit) return std::nullopt;
  return static_cast<int16_t>(value);
}

std::optional<Dmy> readSortable(std::string_view text) {
  // The padding turns a missing end into blanks: "202605" has an empty day field and is refused.
  const std::string padded = text::padRight(text, 8);
  std::size_t pos = 0;
  const auto year = readField(padded, pos, 4, false);
  const auto month = readField(padded, pos, 2, false);
  const auto day = readField(padded, pos, 2, false);
  if (!year || !month || !day) return std::nullopt;
  return Dmy{*day, *month, *year};
}

std::optional<Dmy> readDisplay(std::string_view text) {
  const std::string padded = text::padRight(text, 10);
  std::size_t pos = 0;
  // Day and month get three places, two digits and their separator: "05." moves the position from
  // 0 to 3.
  const auto day = readField(padded, pos, 3, true);
  const auto month = readField(padded, pos, 3, true);
  const auto year = readField(padded, pos, 4, true);
  if (!day || !month || !year) return std::nullopt;
  return Dmy{*day, *month, *year};
}

// A valid date's numbers fit their widths.
std::string digits(int value, int width) {
  // Filled from the right over zeros, so 5 with width 2 gives "05".
  std::string out(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
    out[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  return out;
}

}  // namespace

int16_t DaysBetweenDateTexts(std::string_view sortable1, std::string_view sortable2) {
  const auto a = readSortable(sortable1);
  const auto b = readSortable(sortable2);
  if (!a || !b) return -1;
  // Texts that hold numbers but no real date also give -1, through DayNumber.
  return DaysBetweenDates(a->day, a->month, a->year, b->day, b->month, b->year);
}

DateCheck ParseDateText(std::string& displayDate, int16_t& day, int16_t& month, int16_t& year,
                        std::string& sortableDate, int16_t mode) {
  // Mode -1 reads the sortable text, 0 the display text; any other mode takes day, month and year
  // as passed in.
  if (mode == -1 || mode == 0) {
    const auto read = mode == -1 ? readSortable(sortableDate) : readDisplay(displayDate);
    if (!read) return DateCheck::Invalid;
    day = read->day;
    month = read->month;
    year = read->year;
  }
  year = NormalizeYear(year);
  // On an invalid date both texts stay as they were, but day, month and year already hold the
  // numbers read and the normalized year.
  if (ValidateDate(day, month, year) == DateCheck::Invalid) return DateCheck::Invalid;
  // Both texts are written anew in full form: "5/6/26" becomes "05.06.2026" and "20260605".
  displayDate = digits(day, 2) + '.' + digits(month, 2) + '.' + digits(year, 4);
  sortableDate = digits(year, 4) + digits(month, 2) + digits(day, 2);
  return DateCheck::Valid;
}

}  // namespace dates
