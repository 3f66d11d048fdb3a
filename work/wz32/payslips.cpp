#include "work/wz32/payslips.h"

#include "shared/personcard/person_card.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/report_scope.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

ReportEnd PrintPayslips(ReportsProgram& p) {
  const records::SettingsRecords views(p.settings);
  for (;;) {
    if (ChooseReportScope(kFaceDialog, p.scope, p.engine) == ScopeChoice::Cancelled) return ReportEnd::Left;
    p.channel.setPrintWidthCode(kPayslipsWidth);
    int cardsPrinted = 0;
    // The set-up line alone opens the first page, bare page breaks the next.
    print::ChannelCode pageCode = print::ChannelCode::SetUpOnly;
    int cardsOnPage = kCardsAPage - 1;  // so that the first card opens a page
    PersonWalk walk(p.engine, views.parameters, p.scope, {.hasData = true, .fromFirstRecord = true});
    // One card's lines serve every person.
    personcard::PersonCard card;
    for (;;) {
      const WalkStep step = walk.next();
      if (step == WalkStep::Failed) return FailReport(p, walk.failure());
      if (step == WalkStep::End) break;
      if (++cardsOnPage > kCardsAPage - 1) {
        if (const engine::Status printed = p.channel.PrintChannel(pageCode); !printed.ok())
          return FailReport(p, printed);
        cardsOnPage = 0;
        pageCode = print::ChannelCode::BarePageBreak;
      }
      const engine::Status built = personcard::BuildPersonCard(-1, p.engine, p.settings, p.results, p.channel, card);
      if (built.refused()) continue;
      if (!built.ok()) return FailReport(p, built);
      for (const std::string& line : card)
        if (const engine::Status printed = p.channel.WriteLine(" ", line); !printed.ok()) return FailReport(p, printed);
      ++cardsPrinted;
      for (int i = 0; i < 3; ++i)
        if (const engine::Status printed = p.channel.WriteLine(""); !printed.ok()) return FailReport(p, printed);
    }
    if (cardsPrinted == 0) {
      // A page begun for a card that was not built is left unshown.
      if (p.channel.isOpen()) p.channel.Abandon();
      continue;
    }
    if (const engine::Status printed = p.channel.PrintChannel(print::ChannelCode::Finish); !printed.ok())
      return FailReport(p, printed);
  }
}

}  // namespace wz32
