/*
 * Runs the month list and then the year list in one loaded dialog and turns the two chosen rows
 * into a period. Row numbers start at 1 and 0 means cancelled, so the entry lists, the
 * preselection and the final conversion must keep the same row order.
 */
#include "shared/connections/choose_period.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/dates/period.h"
#include "shared/text/field.h"

namespace connections {

using namespace cp1251::literals;

namespace {

// Shows the list with `entries` and `selected` marked; the chosen row, or 0
// when the dialog was not closed with OK.
int askList(std::string_view title, const std::vector<std::string>& entries, int selected) {
  kit::dialogSelect(kPeriodDialog);
  kit::dialogTitle(title);
  kit::dialogPutMenu(kPeriodList, entries, selected);
  // Anything but OK counts as cancelled, so the marked row is not even read.
  if (kit::dialogShow(kit::kDefaultPosition, kit::kDefaultPosition, 0, kit::ShowMode::Modal) != kOkButton) return 0;
  kit::dialogSelect(kPeriodDialog);
  const int row = kit::dialogGetMenu(kPeriodList);
  // A list always has its marked row; none marked keeps the preselection.
  return row >= 1 && row <= static_cast<int>(entries.size()) ? row : selected;
}

}  // namespace

std::string CancelledAnswer() { return text::padRight("esc", kAnswerWidth); }

bool IsCancelledAnswer(std::string_view answer) { return text::padRight(answer, kAnswerWidth) == CancelledAnswer(); }

// The row is used directly as the month number, so the order must stay January to December.
const std::vector<std::string>& MonthEntries() {
  static const std::vector<std::string> entries = {
      text::padRight(" Януари"_cp, 10),   text::padRight(" Февруари"_cp, 10), text::padRight(" Март"_cp, 10),
      text::padRight(" Април"_cp, 10),    text::padRight(" Май"_cp, 10),      text::padRight(" Юни"_cp, 10),
      text::padRight(" Юли"_cp, 10),      text::padRight(" Август"_cp, 10),   text::padRight(" Септември"_cp, 10),
      text::padRight(" Октомври"_cp, 10), text::padRight(" Ноември"_cp, 10),  text::padRight(" Декември"_cp, 10)};
  return entries;
}

const std::vector<std::string>& YearEntries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> out;
    // Row 1 is 2014 and row 24 is 2037; ChoosePeriod adds the same 2013 to get back from row to
    // year.
    for (int i = 1; i <= kYearRows; ++i) out.push_back("   " + std::to_string(kFirstListYear - 1 + i) + " ");
    return out;
  }();
  return entries;
}

int PreselectedMonth(int openMonth) { return openMonth >= 1 && openMonth <= 12 ? openMonth : 1; }

// An open year of 2026 gives row 13; 2040 would give 27, past the list, and falls back to row 1.
int PreselectedYearRow(int openYear) {
  const int row = openYear - (kFirstListYear - 1);
  return row >= 1 && row <= kYearRows ? row : 1;
}

PeriodChoice ChoosePeriod(int mode, std::string& answer, std::string& periodText, const engine::RecordEngine& engine,
                          std::string& databaseName) {
  // Set before anything can fail, so each early return leaves a cancelled answer behind.
  answer = CancelledAnswer();
  const int presetMonth = PreselectedMonth(engine.period().month());
  const int presetYear = PreselectedYearRow(engine.period().year());
  if (kit::dialogLoad(kPeriodDialog) != 0) return PeriodChoice::Cancelled;
  const int month = askList("Изберете МЕСЕЦ"_cp, MonthEntries(), presetMonth);
  // A cancelled month skips the year list.
  const int yearRow = month == 0 ? 0 : askList("Изберете ГОДИНА"_cp, YearEntries(), presetYear);
  kit::dialogSelect(kPeriodDialog);
  // Unloading comes before the test for cancelling, so a loaded dialog is released on both
  // outcomes.
  kit::dialogUnload();
  if (month == 0 || yearRow == 0) return PeriodChoice::Cancelled;
  // Month row 3 and year row 13 give March 2026, whose text is "03.26 0326  ".
  const dates::Period chosen = dates::Period::OfMonth(month, yearRow + (kFirstListYear - 1));
  periodText = chosen.chooserText();
  answer = text::padRight(periodText, kAnswerWidth);
  // In any other mode the caller's database name stays untouched, even after a choice.
  if (mode == kChooseDatabase) databaseName = chosen.databaseName();
  return PeriodChoice::Chosen;
}

}  // namespace connections
