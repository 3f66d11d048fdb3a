/*
 * Gives the form its program name and title, and computes the daily rates of an opened period.
 */
#include "work/tilo/start_up.h"

#include "platform/os/cp1251.h"
#include "shared/text/field.h"

namespace tilo {

using namespace cp1251::literals;

std::string SalaryWindowTitle() { return text::padRight("VIREL32 - Формиране на заплати"_cp, 45); }

FormIdentity SalaryFormation::identity() const { return {"tilo", kProgramId, SalaryWindowTitle()}; }

void SalaryFormation::periodOpened() {
  const records::SettingsRecords views(settings);
  // rules() hands these rates on, so they have to be renewed with each period opened.
  rates = DailyRatesOf(views.parameters.halfMinimumIncome(), engine.header().get(engine::hdr::workDays),
                       views.parameters.benefitFactorsFlag() != 0);
}

}  // namespace tilo
