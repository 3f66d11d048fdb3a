#include "work/wz32/list_report.h"

#include "shared/text/fixed_format.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/report_scope.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

std::string RuleLine(std::size_t n) { return " " + std::string(n, '='); }

ListOutcome PrintListOfScope(ReportsProgram& p, const ListFrame& frame, ListReport& report) {
  const std::string heading = ScopeHeading(p.scope, p.engine);
  p.channel.setPrintWidthCode(frame.widthCode);
  const records::SettingsRecords views(p.settings);
  PersonWalk walk(p.engine, views.parameters, p.scope, {.hasData = frame.hasData});
  ListPaging paging(frame.threshold);
  auto fail = [&p] {
    FailReport(p);
    return ListOutcome::Failed;
  };
  for (;;) {
    const WalkStep step = walk.next();
    if (step == WalkStep::Failed) return fail();
    if (step == WalkStep::End) break;
    const std::optional<ListEntry> entry = report.entryOf(p);
    if (!entry) continue;
    if (paging.lineOpensPage()) {
      if (p.channel.PrintChannel(paging.pageCode()) != 0) return fail();
      paging.pageStarted();
      for (const std::string& line : report.headingBlock(heading))
        if (p.channel.WriteLine(line) != 0) return fail();
    }
    const int row = paging.addRow(entry->amount);
    if (p.channel.WriteLine(" " + text::formatI(4, row) + entry->tail) != 0) return fail();
  }
  if (paging.rows() == 0) return ListOutcome::Empty;
  for (const std::string& line : report.closingLines(heading, paging.total()))
    if (p.channel.WriteLine(line) != 0) return fail();
  if (p.channel.PrintChannel(2) != 0) return fail();
  return ListOutcome::Shown;
}

ReportEnd PrintListScopes(ReportsProgram& p, const ListFrame& frame, ListReport& report) {
  for (;;) {
    if (ChooseReportScope(kFaceDialog, p.scope, p.engine) != 0) return ReportEnd::Left;
    if (PrintListOfScope(p, frame, report) == ListOutcome::Failed) return ReportEnd::Failed;
  }
}

}  // namespace wz32
