/*
 * Marks the shown person active or not for the salary, writes the records and returns the form to
 * field entry.
 */
#include "work/tilo/saving.h"

#include "shared/person_form/person_saving.h"
#include "shared/record_io/person_io.h"
#include "work/tilo/field_entry.h"
#include "work/tilo/person_navigation.h"

namespace tilo {

Flow SavePerson(SalaryFormation& form, bool active) {
  records::PersonRecord person = record_io::PersonArea(form.engine);
  person.setSalaryActiveWord(active ? 1 : 0);
  person.setInsuranceActiveWord(0);
  person.setStatusMark(active ? records::status_mark::kSalaryConfirmed : records::status_mark::kNotConfirmed);
  // The marks must be set before this write. After a failed one the form is not reset.
  if (WritePersonAndMonth(form) != Flow::Continue) return Flow::ErrorExit;
  ShowActivityAndReset(form);
  FieldCycle(form);
  return Flow::Continue;
}

}  // namespace tilo
