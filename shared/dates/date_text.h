// Dates as texts. The display date is "DD.MM.YYYY" (10 characters), the
// sortable date "YYYYMMDD" (8 characters).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/dates/date.h"

namespace dates {

// As DaysBetweenDates for two sortable dates; -1 also when a text does not
// read (a field with a character other than a digit or blank, or no digit).
int16_t DaysBetweenDateTexts(std::string_view sortable1, std::string_view sortable2);

// Reads or builds a date and writes both of its texts.
//   mode -1: day, month and year read from the sortable date;
//   mode  0: read from the display date, where ".", "/" and "-" separate
//            three fields of at most 3, 3 and 4 characters (1.3.26,
//            01/03/2026 and 1-3-2026 all read);
//   other:   day, month and year taken as they are.
// The year is then normalised and written back (with the day and month read).
// Valid when the date is valid and both texts were written; Invalid when it
// is not (texts left), or when the text does not read (nothing changed).
DateCheck ParseDateText(std::string& displayDate, int16_t& day, int16_t& month, int16_t& year,
                        std::string& sortableDate, int16_t mode);

}  // namespace dates
