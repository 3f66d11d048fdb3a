/*
 * Builds the set-up, page break and header lines as plain strings from the width code and the
 * header texts, without touching the channel.
 */
#include "shared/print/report_layout.h"

#include <array>
#include <cstdlib>

#include "platform/os/cp1251.h"
#include "shared/text/fixed_format.h"

namespace print {

using namespace cp1251::literals;

int SetUpWidth(int printWidthCode) {
  // Codes 10 and -10 both give 6; code 4 gives 0 and code 13 gives 9, so both fall back to 8.
  const int w = std::abs(printWidthCode) - 4;
  return w >= 1 && w <= 8 ? w : 8;
}

std::string SetUpLine(int printWidthCode) {
  const int w = SetUpWidth(printWidthCode);
  std::string line = " ";
  line.append(static_cast<std::size_t>(w - 1), ' ');
  line.append(static_cast<std::size_t>(9 - w), kDc2);
  line.push_back(printWidthCode < 0 ? kDel : ' ');
  return line;
}

std::string PageBreakLine() { return std::string(" ") + kFormFeed; }

HeaderGaps HeaderGapsFor(int printWidthCode) {
  if (printWidthCode == 11) return {15, 15, 40};
  if (printWidthCode == 12) return {10, 10, 30};
  return {};
}

// Both lines end in the same column only while gaps.third equals gaps.first + gaps.second + 10, as
// in 18, 18, 46.
PageHeader PageHeaderLines(std::string_view firmName, std::string_view periodText, int page, std::string_view todayText,
                           const HeaderGaps& gaps) {
  text::FixedLine first;
  first.x(1).x(1).a(20, firmName).x(gaps.first).text("стр."_cp).i(3, page).x(gaps.second).text("отпечатано на"_cp);
  text::FixedLine second;
  second.x(1).x(1).a(17, periodText).x(gaps.third).a(10, todayText).text(" г."_cp);
  return {first.str(), second.str()};
}

}  // namespace print
