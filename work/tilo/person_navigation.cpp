/*
 * Reads the current person's records and shows them on the salary form. A failed read goes out
 * through errorExit; a showing ends in the field cycle, which computes the month and fills the
 * fields.
 */
#include "work/tilo/person_navigation.h"

#include "platform/kit/kit.h"
#include "shared/person_form/person_display.h"
#include "shared/person_form/person_walk.h"
#include "shared/personcard/person_card.h"
#include "shared/record_io/person_io.h"
#include "work/tilo/field_entry.h"

namespace tilo {

Flow SalaryFormation::readPerson() {
  const records::SettingsRecords views(settings);
  if (const engine::Status read = ReadFormRecords(engine, currentPerson, records::PersonRecord::kClass,
                                                  record_io::PersonMonthNumber(views.parameters, currentPerson),
                                                  records::PersonMonthRecord::kClass);
      !read.ok())
    return errorExit(read);
  return Flow::Continue;
}

void ShowActivityAndReset(SalaryFormation& form) {
  ShowActivity(form, record_io::PersonArea(form.engine).salaryActiveWord() != 0);
  // Drops the field state of the person shown before, so the next cycle does not take the text of
  // a field left earlier.
  NoteEnteredText(form, 0);
  form.fieldLeft = kDummyField;
}

void ShowPerson(SalaryFormation& form) {
  kit::dialogPutString(kHeaderLine,
                       personcard::PersonTitleLine(record_io::PersonArea(form.engine), form.engine.period()));
  // Set before the field cycle, because the sum of the day counts is checked against this person's
  // limit.
  form.daysOfMonth = ShowDaysLine(form);
  ShowActivityAndReset(form);
  FieldCycle(form);
}

void SalaryFormation::showPerson() { ShowPerson(*this); }

}  // namespace tilo
