/*
 * Writes the month and person records through one engine call and counts the success in
 * form.writes, by which SaveAsAsked tells a written save from a refused one.
 */
#include "shared/person_form/person_saving.h"

#include "shared/record_io/person_io.h"

namespace person_form {

Flow WritePersonAndMonth(PersonForm& form) {
  engine::RecordEngine& e = form.engine;
  const records::SettingsRecords views(form.settings);
  const int monthNumber = record_io::PersonMonthNumber(views.parameters, form.currentPerson);
  // Set before the write, so the month record goes out carrying its own number.
  record_io::PersonMonthArea(e).setRecordNumber(static_cast<std::int16_t>(monthNumber));
  // One lock cycle for the two.
  if (const engine::Status written = e.WritBoth(monthNumber, records::PersonMonthRecord::kClass, form.currentPerson,
                                                records::PersonRecord::kClass);
      !written.ok())
    return form.errorExit(written);
  ++form.writes;
  return Flow::Continue;
}

}  // namespace person_form
