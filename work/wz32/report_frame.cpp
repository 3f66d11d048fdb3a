/*
 * Supplies the list reports with their persons, headings and page breaks. The walk steps through
 * the engine's key scan, skips whoever lacks a usable month record and stops at the end of the
 * scan or at the first real failure. The heading functions build fixed-width text and convert only
 * the parts stored in the DOS layout. The paging object counts lines and rows, while the report
 * itself has to confirm each page it has started.
 */
#include "work/wz32/report_frame.h"

#include "platform/os/cp1251.h"
#include "shared/dates/period.h"
#include "shared/engine/data_record.h"
#include "shared/record_io/firm_line.h"
#include "shared/record_io/person_io.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/records/year_text.h"
#include "shared/text/code_page.h"
#include "shared/text/field.h"

namespace wz32 {

using namespace cp1251::literals;

PersonWalk::PersonWalk(engine::RecordEngine& engine, const records::ParametersRecord& parameters,
                       const ReportScope& scope, Rules rules)
    : engine_(engine), parameters_(parameters), scope_(scope), rules_(rules) {
  // A walk of the same keys that did not run to its end would otherwise go
  // on where it stopped.
  engine_.setKeyScanValid(0);
  if (rules_.fromFirstRecord) engine_.setScanStart(0);
}

// The engine has one current record, so each class check must directly follow its own read: first
// the person found by keys, then the month record read by number. A refused status means there is
// nothing to read, while another bad status is kept in failure_ and ends the walk.
WalkStep PersonWalk::next() {
  for (;;) {
    const engine::Status found = engine_.NextByKeys(scope_.scopeKey1, scope_.scopeKey2, scope_.scopeKey3, 1);
    if (found.refused()) return WalkStep::End;
    if (!found.ok()) {
      failure_ = found;
      return WalkStep::Failed;
    }
    if (engine::recordClass(engine_.record()) != records::PersonRecord::kClass) continue;
    const records::PersonRecord person = record_io::PersonArea(engine_);
    if (rules_.hasData && person.salaryActiveWord() == 0) continue;
    const engine::Status read = engine_.ReadK(record_io::PersonMonthNumber(parameters_, person.personalNumber()));
    // A person without a month record is passed over and does not end the report.
    if (read.refused()) continue;
    if (!read.ok()) {
      failure_ = read;
      return WalkStep::Failed;
    }
    if (engine::recordClass(engine_.record()) != records::PersonMonthRecord::kClass) continue;
    return WalkStep::Person;
  }
}

std::string MonthTitle(const records::ParametersRecord& parameters, bool followingMonth) {
  dates::Period period =
      dates::Period::OfMonth(parameters.periodMonth(), records::YearOfIndex(parameters.periodYearIndex()));
  // The step comes before the name and the year are looked up, so that December moves both of them
  // on.
  if (followingMonth) period = period.next();
  const int month = period.month();
  std::string title = month >= 1 && month <= 12 ? std::string(parameters.monthName(month)) : std::string(10, ' ');
  title += ' ';
  // built from the year where the table has no entry
  title += records::YearText(parameters, records::YearIndexOf(period.year()));
  title += std::string(7, ' ');
  text::DosToWinCyrillic(title);
  // The blanks added above hold the place: 10 + 1 + 6 = 17 is where the word starts, and its 7
  // letters end the title at 24. It goes in after the conversion because it is already in code
  // page 1251 and would be garbled by it.
  title.replace(17, 7, "година."_cp.view());
  return title;
}

std::string KeyValueHeading(int kind, engine::RecordEngine& engine, int keyValue) {
  std::string label;
  switch (kind) {
    case ReportScope::Group: label = " Група: "_cp; break;
    case ReportScope::Shop: label = "   Цех: "_cp; break;
    default: label = "Сметка: "_cp; break;
  }
  // Key-value names are kept in the DOS layout.
  std::string name = text::padRight(engine.ReadKeyName(keyValue), 20);
  text::DosToWinCyrillic(name);
  return label + name;
}

std::string ScopeHeading(const ReportScope& scope, engine::RecordEngine& engine) {
  if (scope.scopeKey2 == record_io::KindBase(engine)) return std::string(8, ' ') + record_io::FirmName(engine.header());
  return KeyValueHeading(scope.kind, engine, scope.scopeKey2);
}

// With threshold 65 the counter starts at 65, so the first person makes it 66 and opens a page. It
// restarts at 16, the next 49 lines count 17 to 65, and the line after them opens a new page: 50
// lines a page.
bool ListPaging::lineOpensPage() {
  if (++lineCounter_ <= threshold_) return false;
  lineCounter_ = kRestartValue;
  return true;
}

int ListPaging::addRow(double amount) {
  total_ += amount;
  return ++rowNumber_;
}

}  // namespace wz32
