/*
 * Gathers what the pure computation takes: views over the engine's person and month work areas,
 * the settings tables, and the working days, contribution rows and year of the open period. It
 * hands these with the caller's results object to payroll::ComputePersonMonth, so both records
 * must be in the work areas and the period open before the call.
 */
#include "shared/payroll_io/compute_person_month.h"

#include "shared/record_io/person_io.h"

namespace payroll_io {

// The object is built on the first call and lives until the process ends, so callers share one
// instance and may keep the reference.
payroll::MonthResults& processMonthResults() {
  static payroll::MonthResults results;
  return results;
}

payroll::PeriodFields PeriodFieldsOf(const engine::PeriodHeader& header, const dates::Period& period) {
  namespace hdr = engine::hdr;
  return {.workDays = header.get(hdr::workDays),
          .healthContributionRow = header.get(hdr::healthContributionRow),
          .socialContributionRow = header.get(hdr::socialContributionRow),
          .pensionContributionRow = header.get(hdr::pensionContributionRow),
          .openYear = period.year()};
}

void ComputePersonMonth(engine::RecordEngine& engine, records::SettingsImages& settings, payroll::MonthResults& results,
                        payroll::Edition edition) {
  const records::SettingsRecords s(settings);
  // The month record is a view over its work area, so the bases land there.
  const payroll::PersonMonthInput input{record_io::PersonArea(engine),
                                        record_io::PersonMonthArea(engine),
                                        s.payItemTables,
                                        s.parameters,
                                        s.taxTable,
                                        PeriodFieldsOf(engine.header(), engine.period()),
                                        edition};
  payroll::ComputePersonMonth(input, results);
}

}  // namespace payroll_io
