#include "shared/person_form/person_saving.h"

#include "shared/record_io/person_io.h"

namespace person_form {

Flow WritePersonAndMonth(PersonForm& form) {
  engine::RecordEngine& e = form.engine;
  const records::SettingsRecords views(form.settings);
  const int monthNumber = record_io::PersonMonthNumber(views.parameters, form.currentPerson);
  record_io::PersonMonthArea(e).setRecordNumber(static_cast<std::int16_t>(monthNumber));
  if (const engine::Status written = e.Writ(monthNumber, records::PersonMonthRecord::kClass); !written.ok())
    return form.errorExit(written);
  if (const engine::Status written = e.Writ(form.currentPerson, records::PersonRecord::kClass); !written.ok())
    return form.errorExit(written);
  return Flow::Continue;
}

}  // namespace person_form
