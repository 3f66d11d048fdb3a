#include "work/mesk/saving.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/record_io/person_io.h"
#include "work/mesk/person_navigation.h"

namespace mesk {

using namespace cp1251::literals;

std::string DaysCheckMessage() {
  return " Общия брой дни трябва да е равен  на сумата от дните, отразени в показатели от 16.1 до 16.A"_cp;
}

Flow SavePerson(InsuranceEntry& entry, bool ready) {
  engine::RecordEngine& e = entry.engine;
  const records::SettingsRecords views(entry.settings);
  records::PersonRecord person = record_io::PersonArea(e);
  if (ready && !DaysAddUp(person, entry.codes, views.parameters)) {
    kit::messageBox(DaysCheckMessage(), entry.title, kit::Buttons::Ok, kit::Icon::Exclamation);
    return Flow::Continue;
  }
  person.setInsuranceActiveWord(ready ? 1 : 0);
  person.setStatusMark(ready ? records::status_mark::kDeclarationConfirmed : records::status_mark::kSalaryConfirmed);
  person.setInsuranceSavedWord(1);
  const int monthNumber = record_io::PersonMonthNumber(views.parameters, entry.currentPerson);
  record_io::PersonMonthArea(e).setRecordNumber(static_cast<std::int16_t>(monthNumber));
  // The month record first: a person marked ready always has the month
  // values that were saved with the mark.
  if (e.Writ(monthNumber, records::PersonMonthRecord::kClass) != 0) return Flow::ErrorExit;
  if (e.Writ(entry.currentPerson, records::PersonRecord::kClass) != 0) return Flow::ErrorExit;
  ShowActivityAndPage(entry);
  return Flow::Continue;
}

}  // namespace mesk
