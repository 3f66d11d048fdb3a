/*
 * Runs two loops that print recapitulation pages through one helper and differ in the three keys
 * they hand to it. Both ask for a scope first and ask again after the work on it is done, so they
 * end only when the scope choice is cancelled or a print fails. The heading has to be in p.recap
 * before the helper is called, because the helper passes that state on to the printing.
 */
#include "work/wz32/recapitulations.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/personcard/person_card.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/report_scope.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

using namespace cp1251::literals;

namespace {

constexpr int kPersonListWidth = 56;

engine::Status print(ReportsProgram& p, int key1, int key2, int key3) {
  return recapitulation::PrintRecapitulation(0, 1, key1, key2, key3, p.engine, p.settings, p.results, p.channel,
                                             p.recap);
}

}  // namespace

std::string ScopeRecapHeading(const ReportsProgram& p, const std::string& scopeText) {
  // The firm text of 34 and the scope text padded to 28 fill 62 columns before the outer padding
  // begins.
  return text::padRight(p.periodFirmText + text::padRight(scopeText, 28), recapitulation::kHeadingWidth);
}

ReportEnd ShowPersonnel(ReportsProgram& p) {
  for (;;) {
    if (ChooseReportScope(kFaceDialog, p.scope, p.engine) == ScopeChoice::Cancelled) return ReportEnd::Left;
    for (;;) {
      // The list opens again after each printed person, and a result of 0 leaves only this inner
      // loop, back to the scope choice.
      const int chosen = picklist::PickRecordByKeys(
          p.scope.scopeKey1, p.scope.scopeKey2, p.scope.scopeKey3, 1, kPersonListWidth, 0, "Изберете лице"_cp,
          personcard::PersonCardView(p.engine, p.settings, p.results, p.channel), p.engine, p.pickListMemory);
      kit::dialogSelect(kFaceDialog);
      if (chosen == 0) break;
      p.recap.headingLine = text::padRight(p.periodFirmText, recapitulation::kHeadingWidth);
      if (const engine::Status printed = print(p, 0, chosen, 0); !printed.ok()) return FailReport(p, printed);
    }
  }
}

ReportEnd PrintScopeRecapitulations(ReportsProgram& p) {
  for (;;) {
    if (ChooseReportScope(kFaceDialog, p.scope, p.engine) == ScopeChoice::Cancelled) return ReportEnd::Left;
    // The second key still equals the kind base only when no group, shop or account was picked,
    // since the chooser overwrites it with the picked value.
    const std::string scopeText = p.scope.scopeKey2 == record_io::KindBase(p.engine)
                                      ? "<<  Обща рекапитулация  >>  "_cp.str()
                                      : KeyValueHeading(p.scope.kind, p.engine, p.scope.scopeKey2);
    p.recap.headingLine = ScopeRecapHeading(p, scopeText);
    // Without this the pass over the scope could begin at a scan start remembered from earlier
    // work.
    p.engine.setScanStart(0);
    if (const engine::Status printed = print(p, p.scope.scopeKey1, p.scope.scopeKey2, p.scope.scopeKey3); !printed.ok())
      return FailReport(p, printed);
  }
}

}  // namespace wz32
