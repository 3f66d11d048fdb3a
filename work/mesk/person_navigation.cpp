/*
 * Opens a person and draws the form from the records read. readPerson loads the records, passes
 * over a person whose month is not active, has the month computed and leaves the codes in the
 * entry. showPerson fills the header lines and the lower block, then the page, and ends in
 * FieldCycle. Showing uses the results and codes that reading leaves behind, so reading comes
 * first.
 */
#include "work/mesk/person_navigation.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/engine/data_record.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/person_form/person_display.h"
#include "shared/person_form/person_walk.h"
#include "shared/personcard/person_card.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "work/mesk/field_cycle.h"

namespace mesk {

using namespace cp1251::literals;

namespace {

constexpr int kMissingRecord = 80;

// The declaration part of opening a person: the month computed and the declaration
// values ready. False when the codes text does not read, the failure kept
// for the ErrorExit.
bool prepareDeclaration(InsuranceEntry& entry) {
  engine::RecordEngine& e = entry.engine;
  records::PersonRecord person = record_io::PersonArea(e);
  records::PersonMonthRecord month = record_io::PersonMonthArea(e);
  // A record without a choice takes its type as the choice, so type 12 gets choice 12; the combo
  // row is later selected by the choice.
  if (person.insuredTypeChoice() == 0) person.setInsuredTypeChoice(person.insuredType());
  // The month is computed before the derivation below, which takes these results.
  payroll_io::ComputePersonMonth(e, entry.settings, entry.results, entry.edition);
  // With no type and inactive insurance data the codes text is replaced by zero codes before it is
  // read, so whatever stood there cannot make the read fail.
  if (person.insuredType() <= 0 && person.insuranceActiveWord() == 0)
    person.setTerminationCodes(insurance::kZeroCodesText);
  const std::optional<DeclarationCodes> codes = insurance::ReadDeclarationCodes(person.terminationCodes());
  if (!codes) {
    entry.failure = e.failure(kMissingRecord);
    return false;
  }
  entry.codes = *codes;
  // Values are derived only while the insurance data is inactive; deriving them for an active
  // person could overwrite the saved declaration at each opening.
  if (person.insuranceActiveWord() == 0)
    insurance::DeriveDeclarationFields(person, month, entry.results, entry.codes, entry.context());
  return true;
}

}  // namespace

Flow InsuranceEntry::readPerson() {
  const records::SettingsRecords views(settings);
  if (const engine::Status read =
          ReadFormRecords(engine, currentPerson, 0, record_io::PersonMonthNumber(views.parameters, currentPerson), 0);
      !read.ok())
    return errorExit(read);
  // Only a person whose month the salary program saved as active is shown.
  if (engine::recordClass(engine.record()) != records::PersonMonthRecord::kClass ||
      record_io::PersonArea(engine).salaryActiveWord() == 0)
    return Flow::NextPerson;
  return prepareDeclaration(*this) ? Flow::Continue : Flow::ErrorExit;
}

picklist::ListForm InsuranceEntry::listForm() const { return ListFormOf(edition); }

std::string PersonAddressLine(InsuranceEntry& entry) {
  const records::PersonRecord p = record_io::PersonArea(entry.engine);
  // The widths 10, 4, 30, 14 and 14 with four two-character separators make exactly 80.
  std::string line = text::padRight(p.identityNumber(), 10) + ", " + text::padRight(p.postalCode(), 4) + ", " +
                     text::padRight(p.street(), 30) + ", " + text::padRight(p.town(), 14) + ", " +
                     text::padRight(p.region(), 14);
  return text::padRight(line, 80);
}

void ShowPage(InsuranceEntry& entry) {
  kit::dialogSelect(kInsuranceDialog);
  kit::dialogSetTab(kPageTab, entry.currentPage);
  // The label names the page F6 leads to, not the one shown.
  kit::dialogPutString(kPageKeyLabel,
                       entry.currentPage == kSocialPage ? " F6 - З.Осигуряване "_cp : " F6 - С.Осигуряване "_cp);
  // The current field and the field left both become the page's first field, so the cycle that
  // follows does not compare a field of the old page. The focus itself moves only in FieldCycle,
  // which both callers run next.
  entry.currentField = FirstFieldOf(entry.currentPage, entry.edition);
  entry.fieldLeft = entry.currentField;
  NoteEnteredText(entry, entry.currentField);
  // menuCommand sends this value as the page to change to, so it has to follow each page change.
  entry.otherPage = entry.currentPage == kSocialPage ? kHealthPage : kSocialPage;
}

void ShowActivityAndPage(InsuranceEntry& entry) {
  kit::dialogSelect(kInsuranceDialog);
  ShowActivity(entry, record_io::PersonArea(entry.engine).insuranceActiveWord() != 0);
  ShowPage(entry);
  FieldCycle(entry);
}

void ShowPerson(InsuranceEntry& entry) {
  engine::RecordEngine& e = entry.engine;
  kit::dialogSelect(kInsuranceDialog);
  kit::dialogPutString(kHeaderLine, personcard::PersonTitleLine(record_io::PersonArea(e), e.period()));
  kit::dialogPutString(kAddressLine, PersonAddressLine(entry));
  ShowDaysLine(entry);
  LowerBlockDisplay(record_io::PersonArea(e), record_io::PersonMonthArea(e), entry.results, entry.shownLowerBlock,
                    [](int field, std::string_view text) { kit::dialogPutString(field, text); });
  // Closes day pairs 2 to 5 before the final cycle. ShowInsuranceRecord opens start days but does
  // not close them, so one opened for the previous person would otherwise stay open.
  for (int i = 1; i <= 4; ++i) {
    kit::dialogFieldState(kFirstStartDayField + i, kit::ReadOnly);
    kit::dialogFieldState(kFirstStopDayField + i, kit::ReadOnly);
  }
  ShowActivityAndPage(entry);
}

void InsuranceEntry::showPerson() { ShowPerson(*this); }

}  // namespace mesk
