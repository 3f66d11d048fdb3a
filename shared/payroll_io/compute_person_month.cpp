#include "shared/payroll_io/compute_person_month.h"

#include "shared/payroll/compute_person_month.h"
#include "shared/record_io/person_io.h"

namespace payroll_io {

payroll::MonthResults& processMonthResults() {
  static payroll::MonthResults results;
  return results;
}

void ComputePersonMonth(engine::RecordEngine& engine, records::SettingsImages& settings, payroll::MonthResults& results,
                        payroll::Edition edition) {
  const records::SettingsRecords s(settings);
  const int year = engine.period().year();
  // The month record is a view over its work area, so the bases land there.
  const payroll::PersonMonthInput input{record_io::PersonArea(engine),
                                        record_io::PersonMonthArea(engine),
                                        s.payItemTables,
                                        s.parameters,
                                        s.taxTable,
                                        payroll::PeriodFields::FromHeader(engine.header().bytes, year),
                                        edition};
  payroll::ComputePersonMonth(input, results);
}

}  // namespace payroll_io
