#include "work/mesk/person_navigation.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/picklist/pick_list.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/mesk/field_cycle.h"

namespace mesk {

using namespace cp1251::literals;

namespace {

constexpr int kListWidth = 56;
// A release that the engine refuses for a moment is tried again, a bounded
// number of times.
constexpr int kReleaseAttempts = 100;
constexpr int kMissingRecord = 80;

Flow releaseLocked(InsuranceEntry& entry) {
  for (int attempt = 0; attempt < kReleaseAttempts; ++attempt) {
    const int r = entry.engine.LockR(entry.lockedPerson, 0);
    if (r == 0) {
      entry.lockedPerson = -1;
      return Flow::Continue;
    }
    if (r == 2) return Flow::ErrorExit;
  }
  return Flow::ErrorExit;
}

int readRecord(engine::RecordEngine& e, int number) {
  const int r = e.ReadK(number);
  if (r == 1) e.setResultCode(e.resultCode() + kMissingRecord);
  return r == 0 ? 0 : 2;
}

// Steps 7 to 11 of opening a person: the month computed and the declaration
// values ready. False when the codes text does not read.
bool prepareDeclaration(InsuranceEntry& entry) {
  engine::RecordEngine& e = entry.engine;
  records::PersonRecord person = record_io::PersonArea(e);
  records::PersonMonthRecord month = record_io::PersonMonthArea(e);
  if (person.insuredTypeChoice() == 0) person.setInsuredTypeChoice(person.insuredType());
  payroll_io::ComputePersonMonth(e, entry.settings, entry.results, entry.edition);
  if (person.insuredType() <= 0 && person.insuranceActiveWord() == 0) person.setTerminationCodes(kZeroCodesText);
  const std::optional<DeclarationCodes> codes = ReadDeclarationCodes(person.terminationCodes());
  if (!codes) {
    e.setResultCode(e.resultCode() + kMissingRecord);
    return false;
  }
  entry.codes = *codes;
  if (person.insuranceActiveWord() == 0)
    DeriveDeclarationFields(person, month, entry.results, entry.codes, entry.context());
  return true;
}

}  // namespace

Flow ChoosePerson(InsuranceEntry& entry) {
  engine::RecordEngine& e = entry.engine;
  const int kind = record_io::KindBase(e);
  int laps = 0;
  for (;;) {
    if (releaseLocked(entry) != Flow::Continue) return Flow::ErrorExit;
    if (entry.navigationKey == kByList) {
      e.setKeyScanValid(0);
      entry.currentPerson = picklist::PickRecordByKeys(kind, kind, kind, 1, kListWidth, 0, "Изберете лице"_cp, e,
                                                       picklist::processPickListMemory(), ListFormOf(entry.edition));
      kit::dialogSelect(kInsuranceDialog);
    } else {
      const int r = record_io::NextPersonByKeys(e, kind, kind, kind, 1);
      if (r == 2) return Flow::ErrorExit;
      if (r == 1) {
        // The scan starts again from the other end; a second lap without a
        // person that can be shown ends in the list.
        if (++laps >= 2) entry.navigationKey = kByList;
        continue;
      }
      entry.currentPerson = engine::recordNumber(e.record());
    }
    if (entry.currentPerson == 0) return Flow::Exit;

    e.setScanStart(entry.currentPerson);
    const int locked = e.LockR(entry.currentPerson, 2);
    if (locked == 2) return Flow::ErrorExit;
    // Held by another user (the engine has said so): go on past the person.
    // Only a lock this run holds is remembered, so the next release never
    // touches another user's lock.
    if (locked == 1) continue;
    entry.lockedPerson = entry.currentPerson;

    const records::SettingsRecords views(entry.settings);
    if (readRecord(e, entry.currentPerson) != 0) return Flow::ErrorExit;
    if (readRecord(e, record_io::PersonMonthNumber(views.parameters, entry.currentPerson)) != 0)
      return Flow::ErrorExit;
    // Only a person whose month the salary program saved as active is shown.
    if (engine::recordClass(e.record()) != records::PersonMonthRecord::kClass ||
        record_io::PersonArea(e).salaryActiveWord() == 0)
      continue;
    if (!prepareDeclaration(entry)) return Flow::ErrorExit;
    return Flow::Continue;
  }
}

std::string PersonHeaderLine(InsuranceEntry& entry) {
  const records::PersonRecord person = record_io::PersonArea(entry.engine);
  const engine::DbSession& session = entry.engine.session;
  const std::string month(text::trimRight(session.openMonthName));
  text::FixedLine line;
  line.text("No")
      .i(5, person.linom())
      .x(1)
      .a(12, person.u1ime())
      .a(12, person.u2ime())
      .a(12, person.familyName())
      .a(12, person.profe())
      .x(11 - static_cast<int>(std::min<std::size_t>(10, month.size())))
      .a(static_cast<int>(std::min<std::size_t>(10, month.size())), month)
      .x(1)
      .a(4, session.openYearText)
      .text("г /код"_cp)
      .i(2, person.paymentCode());
  return text::padRight(line.str(), 80);
}

std::string PersonAddressLine(InsuranceEntry& entry) {
  const records::PersonRecord p = record_io::PersonArea(entry.engine);
  std::string line = text::padRight(p.egn(), 10) + ", " + text::padRight(p.pkod(), 4) + ", " +
                     text::padRight(p.street(), 30) + ", " + text::padRight(p.town(), 14) + ", " +
                     text::padRight(p.oblast(), 14);
  return text::padRight(line, 80);
}

void ShowPage(InsuranceEntry& entry) {
  kit::dialogSelect(kInsuranceDialog);
  kit::dialogSetTab(kPageTab, entry.currentPage);
  kit::dialogPutString(kPageKeyLabel, entry.currentPage == kSocialPage ? " F6 - З.Осигуряване "_cp
                                                                       : " F6 - С.Осигуряване "_cp);
  entry.currentField = FirstFieldOf(entry.currentPage, entry.edition);
  entry.fieldLeft = entry.currentField;
  entry.enteredText = kit::dialogGetString(entry.currentField);
  entry.otherPage = entry.currentPage == kSocialPage ? kHealthPage : kSocialPage;
}

void ShowActivityAndPage(InsuranceEntry& entry) {
  const bool active = record_io::PersonArea(entry.engine).insuranceActiveWord() != 0;
  kit::dialogSelect(kInsuranceDialog);
  kit::dialogFieldState(kInactiveButton, active ? kit::Enabled : kit::Hidden);
  kit::menuSetState(kInactiveCommand, active ? 1 : 0);
  kit::dialogClearField(kUnsavedLine);
  kit::dialogClearField(kInactiveLine);
  if (!active) kit::dialogPutString(kInactiveLine, "Записът не е активен!"_cp);
  entry.unsaved = false;
  ShowPage(entry);
  FieldCycle(entry);
}

void ShowPerson(InsuranceEntry& entry) {
  engine::RecordEngine& e = entry.engine;
  kit::dialogSelect(kInsuranceDialog);
  kit::dialogPutString(kHeaderLine, PersonHeaderLine(entry));
  kit::dialogPutString(kAddressLine, PersonAddressLine(entry));
  const records::PersonRecord person = record_io::PersonArea(e);
  const int days = e.header().get(person.paymentCode() == 1 ? engine::hdr::workDays : engine::hdr::monthDays);
  kit::dialogPutString(kDaysLine,
                       std::string(text::trimRight("Работни дни в месеца -"_cp.str() + text::formatI(3, days))));
  for (const FieldText& f : LowerBlockDisplay(person, record_io::PersonMonthArea(e), entry.results))
    kit::dialogPutString(f.field, f.text);
  for (int i = 1; i <= 4; ++i) {
    kit::dialogFieldState(kFirstStartDayField + i, kit::ReadOnly);
    kit::dialogFieldState(kFirstStopDayField + i, kit::ReadOnly);
  }
  ShowActivityAndPage(entry);
}

}  // namespace mesk
