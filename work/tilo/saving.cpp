#include "work/tilo/saving.h"

#include "shared/record_io/person_io.h"
#include "work/tilo/field_entry.h"
#include "work/tilo/person_navigation.h"

namespace tilo {

Flow SavePerson(SalaryFormation& form, bool active) {
  engine::RecordEngine& e = form.engine;
  const records::SettingsRecords views(form.settings);
  records::PersonRecord person = record_io::PersonArea(e);
  person.setSalaryActiveWord(active ? 1 : 0);
  person.setInsuranceActiveWord(0);
  person.setStatusMark(active ? records::status_mark::kSalaryConfirmed : records::status_mark::kNotConfirmed);
  const int monthNumber = record_io::PersonMonthNumber(views.parameters, form.currentPerson);
  record_io::PersonMonthArea(e).setRecordNumber(static_cast<std::int16_t>(monthNumber));
  // The month record first: a person marked saved always has the month
  // data that was saved with it.
  if (e.Writ(monthNumber, records::PersonMonthRecord::kClass) != 0) return Flow::ErrorExit;
  if (e.Writ(form.currentPerson, records::PersonRecord::kClass) != 0) return Flow::ErrorExit;
  ShowActivityAndReset(form);
  FieldCycle(form);
  return Flow::Continue;
}

}  // namespace tilo
