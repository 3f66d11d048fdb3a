#include "work/tilo/person_navigation.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/person_form/person_walk.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/tilo/field_entry.h"

namespace tilo {

using namespace cp1251::literals;

Flow SalaryFormation::readPerson() {
  const records::SettingsRecords views(settings);
  if (!ReadFormRecord(engine, currentPerson, records::PersonRecord::kClass) ||
      !ReadFormRecord(engine, record_io::PersonMonthNumber(views.parameters, currentPerson),
                      records::PersonMonthRecord::kClass))
    return Flow::ErrorExit;
  return Flow::Continue;
}

std::string PersonHeaderLine(SalaryFormation& form) {
  const records::PersonRecord person = record_io::PersonArea(form.engine);
  text::FixedLine line;
  line.text("No")
      .i(5, person.linom())
      .x(1)
      .a(48, person.getText(16, 48))
      .x(1)
      .a(10, form.engine.session.openMonthName)
      .x(1)
      .a(4, form.engine.session.openYearText)
      .text("г /код"_cp)
      .i(2, person.paymentCode());
  return line.str();
}

void ShowActivityAndReset(SalaryFormation& form) {
  const bool active = record_io::PersonArea(form.engine).salaryActiveWord() != 0;
  kit::dialogFieldState(kInactiveButton, active ? kit::Enabled : kit::Hidden);
  kit::menuSetState(kInactiveCommand, active ? 1 : 0);
  kit::dialogClearField(kInactiveLine);
  if (!active) kit::dialogPutString(kInactiveLine, "Записът не е активен!"_cp);
  form.enteredText.clear();
  form.fieldLeft = kDummyField;
  form.unsaved = false;
  kit::dialogClearField(kUnsavedLine);
}

void ShowPerson(SalaryFormation& form) {
  kit::dialogPutString(kHeaderLine, PersonHeaderLine(form));
  const records::PersonRecord person = record_io::PersonArea(form.engine);
  form.daysOfMonth = form.engine.header.get(person.paymentCode() == 1 ? engine::hdr::workDays : engine::hdr::monthDays);
  kit::dialogPutString(kDaysLine, std::string(text::trimRight("Работни дни в месеца -"_cp.str() +
                                                               text::formatI(3, form.daysOfMonth))));
  ShowActivityAndReset(form);
  FieldCycle(form);
}

}  // namespace tilo
