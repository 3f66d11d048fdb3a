#include "work/tilo/person_navigation.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/person_form/person_display.h"
#include "shared/person_form/person_walk.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/tilo/field_entry.h"

namespace tilo {

using namespace cp1251::literals;

Flow SalaryFormation::readPerson() {
  const records::SettingsRecords views(settings);
  if (const engine::Status read = ReadFormRecord(engine, currentPerson, records::PersonRecord::kClass); !read.ok())
    return errorExit(read);
  if (const engine::Status read = ReadFormRecord(engine, record_io::PersonMonthNumber(views.parameters, currentPerson),
                                                 records::PersonMonthRecord::kClass);
      !read.ok())
    return errorExit(read);
  return Flow::Continue;
}

std::string PersonHeaderLine(SalaryFormation& form) {
  const records::PersonRecord person = record_io::PersonArea(form.engine);
  text::FixedLine line;
  line.text("No")
      .i(5, person.linom())
      .x(1)
      .a(48, person.namesAndPosition())
      .x(1)
      .a(10, form.engine.period().monthName())
      .x(1)
      .a(4, form.engine.period().yearText())
      .text("г /код"_cp)
      .i(2, person.paymentCode());
  return line.str();
}

void ShowActivityAndReset(SalaryFormation& form) {
  ShowActivity(form, record_io::PersonArea(form.engine).salaryActiveWord() != 0);
  form.enteredText.clear();
  form.fieldLeft = kDummyField;
}

void ShowPerson(SalaryFormation& form) {
  kit::dialogPutString(kHeaderLine, PersonHeaderLine(form));
  form.daysOfMonth = ShowDaysLine(form);
  ShowActivityAndReset(form);
  FieldCycle(form);
}

void SalaryFormation::showPerson() { ShowPerson(*this); }

}  // namespace tilo
