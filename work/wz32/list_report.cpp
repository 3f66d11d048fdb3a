/*
 * Drives the lists that print one row for a person: a ListReport supplies the heading, the
 * person's text and the closing lines, while the walk, the row numbers, the paging and the total
 * are handled here. PrintListOfScope makes one list for the scope held in the program, and
 * PrintListScopes repeats it for scope after scope. A person's text is made before a page is
 * opened, so a scope that lists nobody writes no page at all.
 */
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
  // The row number and the rest of a line, each in a buffer of its own kept
  // from person to person.
  text::FixedLine number, line;
  auto fail = [&p](const engine::Status& failure) {
    FailReport(p, failure);
    return ListOutcome::Failed;
  };
  for (;;) {
    const WalkStep step = walk.next();
    if (step == WalkStep::Failed) return fail(walk.failure());
    if (step == WalkStep::End) break;
    const std::optional<double> amount = report.entryOf(p, line.clear());
    if (!amount) continue;
    // Reached only for a person entryOf has accepted, so a heading is not left without a row under
    // it.
    if (paging.lineOpensPage()) {
      if (const engine::Status printed = p.channel.PrintChannel(paging.pageCode()); !printed.ok()) return fail(printed);
      paging.pageStarted();
      // This `line` hides the buffer of the same name, which still holds the person's text for the
      // row written below.
      for (const std::string& line : report.headingBlock(heading))
        if (const engine::Status printed = p.channel.WriteLine(line); !printed.ok()) return fail(printed);
    }
    number.clear().x(1).i(4, paging.addRow(*amount));
    if (const engine::Status printed = p.channel.WriteLine(number.str(), line.str()); !printed.ok())
      return fail(printed);
  }
  if (paging.rows() == 0) return ListOutcome::Empty;
  for (const std::string& line : report.closingLines(heading, paging.total()))
    if (const engine::Status printed = p.channel.WriteLine(line); !printed.ok()) return fail(printed);
  if (const engine::Status printed = p.channel.PrintChannel(print::ChannelCode::Finish); !printed.ok())
    return fail(printed);
  return ListOutcome::Shown;
}

ReportEnd PrintListScopes(ReportsProgram& p, const ListFrame& frame, ListReport& report) {
  for (;;) {
    if (ChooseReportScope(kFaceDialog, p.scope, p.engine) == ScopeChoice::Cancelled) return ReportEnd::Left;
    // An empty list is no failure: like a shown one, it leads back to the chooser.
    if (PrintListOfScope(p, frame, report) == ListOutcome::Failed) return ReportEnd::Failed;
  }
}

}  // namespace wz32
