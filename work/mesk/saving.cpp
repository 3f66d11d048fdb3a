/*
 * Marks the person's declaration data ready or not ready, writes the records and shows the
 * person's state again, strictly in that order.
 */
#include "work/mesk/saving.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/person_form/person_saving.h"
#include "shared/record_io/person_io.h"
#include "work/mesk/person_navigation.h"

namespace mesk {

using namespace cp1251::literals;

std::string DaysCheckMessage() {
  return " Общия брой дни трябва да е равен  на сумата от дните, отразени в показатели от 16.1 до 16.A"_cp;
}

Flow SavePerson(InsuranceEntry& entry, bool ready) {
  const records::SettingsRecords views(entry.settings);
  records::PersonRecord person = record_io::PersonArea(entry.engine);
  // Only F3 checks the days. A failed check returns before any mark is set or written, and as
  // Continue, since it is no error.
  if (ready && !insurance::DaysAddUp(person, entry.codes, views.parameters)) {
    kit::messageBox(DaysCheckMessage(), entry.title, kit::Buttons::Ok, kit::Icon::Exclamation);
    return Flow::Continue;
  }
  person.setInsuranceActiveWord(ready ? 1 : 0);
  person.setStatusMark(ready ? records::status_mark::kDeclarationConfirmed : records::status_mark::kSalaryConfirmed);
  person.setInsuranceSavedWord(1);
  // After a failed write the window is not refreshed.
  if (WritePersonAndMonth(entry) != Flow::Continue) return Flow::ErrorExit;
  ShowActivityAndPage(entry);
  return Flow::Continue;
}

}  // namespace mesk
