// The working-day file "YYYY.msn" of the program folder (shared/dates/
// month_calendar.h says what it holds): read here and handed to the calendar
// rules as text, so that the rules read no file.
#pragma once

#include <cstdint>
#include <string>

#include "shared/dates/month_calendar.h"

namespace dates_io {

// The first line of the working-day file of `year` (normalised: 24 reads
// "2024.msn") in `folder`, without its line feed; empty when the file is
// missing or cannot be read. A link is followed.
std::string ReadWorkingDayLine(const std::string& folder, int16_t year);

// dates::BuildMonthCalendar with the working-day file of `folder`.
dates::CalendarBuild BuildMonthCalendar(int16_t year, int16_t month, const std::string& folder,
                                        dates::MonthCalendar& calendar);

// The same with the working-day file of this program's own folder.
dates::CalendarBuild BuildMonthCalendar(int16_t year, int16_t month, dates::MonthCalendar& calendar);

}  // namespace dates_io
