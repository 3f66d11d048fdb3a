/*
 * Reads the first line of a year's working-day file and hands it to the calendar rules as text;
 * without a folder, the program's own is used.
 */
#include "shared/dates_io/working_day_file.h"

#include <fstream>

#include "platform/os/process.h"
#include "shared/dates/date.h"

namespace dates_io {

std::string ReadWorkingDayLine(const std::string& folder, int16_t year) {
  std::ifstream in(folder + "/" + std::to_string(dates::NormalizeYear(year)) + ".msn", std::ios::binary);
  std::string line;
  // An empty result reads as twelve blank fields, each 0, so the computed count stands.
  if (!in || !std::getline(in, line)) return {};
  return line;
}

dates::CalendarBuild BuildMonthCalendar(int16_t year, int16_t month, const std::string& folder,
                                        dates::MonthCalendar& calendar) {
  return dates::BuildMonthCalendar(year, month, ReadWorkingDayLine(folder, year), calendar);
}

dates::CalendarBuild BuildMonthCalendar(int16_t year, int16_t month, dates::MonthCalendar& calendar) {
  return BuildMonthCalendar(year, month, os::programFolder(), calendar);
}

}  // namespace dates_io
