#include "shared/dates/month_calendar.h"

#include <optional>
#include <string>
#include <string_view>

#include "shared/dates/date.h"
#include "shared/dates/public_holidays.h"

namespace dates {
namespace {

constexpr int kLastCalendarYear = 2060;

constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// One 3-character field: blanks around an optionally signed number; a blank
// field is 0.
std::optional<int> readCount(std::string_view field) {
  const auto first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  bool negative = false;
  if (field[0] == '+' || field[0] == '-') {
    negative = field[0] == '-';
    field.remove_prefix(1);
  }
  if (field.empty()) return std::nullopt;
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// The working-day counts of the file's first line, January to December; none
// when the line does not read.
std::optional<std::array<int, 12>> workingDayCounts(std::string_view file) {
  std::string line(file.substr(0, file.find('\n')));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line.resize(36, ' ');
  std::array<int, 12> counts{};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto count = readCount(std::string_view(line).substr(3 * i, 3));
    if (!count) return std::nullopt;
    counts[i] = *count;
  }
  return counts;
}

}  // namespace

CalendarBuild BuildMonthCalendar(int16_t year, int16_t month, std::string_view workingDayFile,
                                 MonthCalendar& calendar) {
  const int y = NormalizeYear(year);
  if (month < 1 || month > 12 || y < 1981 || y > kLastCalendarYear) return CalendarBuild::OutOfRange;

  MonthCalendar built;
  built.days = static_cast<int16_t>(month == 2 && y % 4 == 0 ? 29 : kMonthLength[month - 1]);
  const int16_t firstWeekday = WeekdayOfDayNumber(DayNumber(1, month, static_cast<int16_t>(y)));
  for (int d = 0; d < built.days; ++d) {
    const int16_t weekday = static_cast<int16_t>((firstWeekday - 1 + d) % 7 + 1);
    built.weekday[d] = weekday;
    built.dayKind[d] = weekday <= 5 ? 1 : 0;
  }
  // A public holiday on a Saturday or a Sunday frees the first working day
  // after it, two such holidays the first two (Easter never does).
  int owed = 0;
  for (int d = 0; d < built.days; ++d) {
    const DayOff off = DayOffOn(d + 1, month, y);
    const bool weekend = built.weekday[d] >= 6;
    if (off == DayOff::Holiday && weekend) ++owed;
    if (off != DayOff::None) {
      built.dayKind[d] = 0;
    } else if (!weekend && owed > 0) {
      built.dayKind[d] = 0;
      --owed;
    }
  }
  for (int d = 0; d < built.days; ++d) built.workingDays = static_cast<int16_t>(built.workingDays + built.dayKind[d]);

  if (const auto counts = workingDayCounts(workingDayFile)) {
    const int count = (*counts)[month - 1];
    if (count >= 1 && count <= built.days) built.workingDays = static_cast<int16_t>(count);
  }

  calendar = built;
  return CalendarBuild::Built;
}

}  // namespace dates
