#include "work/tilo/person_navigation.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/tilo/field_entry.h"

namespace tilo {

using namespace cp1251::literals;

namespace {

constexpr int kListWidth = 56;
// A release that the engine refuses for a moment is tried again, a bounded
// number of times.
constexpr int kReleaseAttempts = 100;
constexpr int kMissingRecord = 80;

Flow releaseLocked(SalaryFormation& form) {
  for (int attempt = 0; attempt < kReleaseAttempts; ++attempt) {
    const int r = form.engine.LockR(form.lockedPerson, 0);
    if (r == 0) {
      form.lockedPerson = -1;
      return Flow::Continue;
    }
    if (r == 2) return Flow::ErrorExit;
  }
  return Flow::ErrorExit;
}

int readClass(engine::RecordEngine& e, int number, int recordClass) {
  const int r = e.ReadK(number);
  if (r == 1 || (r == 0 && engine::recordClass(e.record()) != recordClass)) {
    e.setResultCode(e.resultCode() + kMissingRecord);
    return 2;
  }
  return r;
}

}  // namespace

Flow ChoosePerson(SalaryFormation& form) {
  engine::RecordEngine& e = form.engine;
  const int kind = record_io::KindBase(e);
  int laps = 0;
  for (;;) {
    if (releaseLocked(form) != Flow::Continue) return Flow::ErrorExit;
    if (form.navigationKey == kByList) {
      e.setKeyScanValid(0);
      form.currentPerson = picklist::PickRecordByKeys(kind, kind, kind, 1, kListWidth, 0, "Изберете лице"_cp, e);
      kit::dialogSelect(kSalaryDialog);
    } else {
      const int r = record_io::NextPersonByKeys(e, kind, kind, kind, 1);
      if (r == 2) return Flow::ErrorExit;
      if (r == 1) {
        // The scan starts again from the other end; a second lap without a
        // person that can be shown ends in the list.
        if (++laps >= 2) form.navigationKey = kByList;
        continue;
      }
      form.currentPerson = engine::recordNumber(e.record());
    }
    if (form.currentPerson == 0) return Flow::Exit;

    e.setScanStart(form.currentPerson);
    const int locked = e.LockR(form.currentPerson, 2);
    if (locked == 2) return Flow::ErrorExit;
    // Held by another user (the engine has said so): go on past the person.
    // Only a lock this run holds is remembered, so the next release never
    // touches another user's lock.
    if (locked == 1) continue;
    form.lockedPerson = form.currentPerson;

    const records::SettingsRecords views(form.settings);
    if (readClass(e, form.currentPerson, records::PersonRecord::kClass) != 0) return Flow::ErrorExit;
    if (readClass(e, record_io::PersonMonthNumber(views.parameters, form.currentPerson),
                  records::PersonMonthRecord::kClass) != 0)
      return Flow::ErrorExit;
    return Flow::Continue;
  }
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
  form.daysOfMonth = form.engine.header().get(person.paymentCode() == 1 ? engine::hdr::workDays : engine::hdr::monthDays);
  kit::dialogPutString(kDaysLine, std::string(text::trimRight("Работни дни в месеца -"_cp.str() +
                                                               text::formatI(3, form.daysOfMonth))));
  ShowActivityAndReset(form);
  FieldCycle(form);
}

}  // namespace tilo
