/*
 * Moves typed text into the person's records and redraws both pages from them.
 * AcceptInsuranceField stores the text of one field, and FieldCycle redraws the form, updates the
 * unsaved mark and sets the focus. FieldCycle stores no typed text itself, so a caller that wants
 * the text kept accepts it first; otherwise the stored value is shown over it. Both work on the
 * engine's record areas and on the codes held in the entry.
 */
#include "work/mesk/field_cycle.h"

#include "platform/kit/kit.h"
#include "shared/insurance/insured_types.h"
#include "shared/person_form/person_display.h"
#include "shared/record_io/person_io.h"
#include "work/mesk/edition_rules.h"

namespace mesk {

namespace {

constexpr std::size_t kTakenCharacters = 80;
const int kBlue = kit::rgb(0, 0, 255);

// Null both when the model has no such page and when the page has no such control, so callers need
// one test.
const kit::Control* pageControl(int page, int field) {
  const kit::Dialog* d = kit::model().dialog(page);
  return d == nullptr ? nullptr : d->control(field);
}

}  // namespace

bool IsPageField(int field) {
  return pageControl(kSocialPage, field) != nullptr || pageControl(kHealthPage, field) != nullptr;
}

bool AcceptInsuranceField(InsuranceEntry& entry, int page, int field) {
  // Fields below 58201, and fields that are not on this page, count as taken, so the caller goes
  // on as after a success.
  if (field < kWorkTimeCode1Field || pageControl(page, field) == nullptr) return true;
  const int state = kit::dialogGetFieldState(field);
  // A closed field holds text the display put there, and taking it would write that text back into
  // the records.
  if (state == kit::ReadOnly || state == kit::Hidden) return true;
  std::string typed = kit::dialogGetString(field);
  if (typed.size() > kTakenCharacters) typed.resize(kTakenCharacters);
  records::PersonRecord person = record_io::PersonArea(entry.engine);
  records::PersonMonthRecord month = record_io::PersonMonthArea(entry.engine);
  if (TakeDeclarationField(field, typed, person, month, entry.codes, entry.context())) return true;
  // FieldCycle focuses currentField, so the cycle that follows a refusal brings the user back to
  // this field.
  entry.currentField = field;
  return false;
}

void ShowInsuranceRecord(InsuranceEntry& entry) {
  records::PersonRecord person = record_io::PersonArea(entry.engine);
  records::PersonMonthRecord month = record_io::PersonMonthArea(entry.engine);
  const DeclarationContext context = entry.context();
  kit::dialogSelect(kInsuranceDialog);
  // The oldest edition's single code field is always open and its combo
  // stands in 58201.
  const bool codeFieldsFollowType = !OneWorkTimeCode(entry.edition);
  if (codeFieldsFollowType) {
    kit::dialogFieldState(kWorkTimeCode1Field, kit::ReadOnly);
    kit::dialogFieldState(kWorkTimeCode2Field, kit::ReadOnly);
  }
  const DisplayStates states = ApplyDisplayRules(person, month, entry.codes, context);
  if (states.workTimeCodesOpen && codeFieldsFollowType) {
    kit::dialogFieldState(kWorkTimeCode1Field, kit::Enabled);
    kit::dialogFieldState(kWorkTimeCode2Field, kit::Enabled);
  }
  const auto table = insurance::InsuredTypeTable(entry.edition);
  kit::dialogPutMenu(SocialFieldsOf(entry.edition).typeCombo, table,
                     insurance::InsuredTypeRow(person.insuredTypeChoice(), entry.edition));
  // Adding j to the first field reaches day pairs 2 to 5 (58204..58207 and 58209..58212); pair 1
  // is not touched. Start days are only opened here, and ShowPerson closes them beforehand.
  for (int j = 1; j <= 4; ++j) {
    if (states.startDayOpens[static_cast<std::size_t>(j)]) kit::dialogFieldState(kFirstStartDayField + j, kit::Enabled);
    if (states.stopDayReadOnly[static_cast<std::size_t>(j)])
      kit::dialogFieldState(kFirstStopDayField + j, kit::ReadOnly);
  }
  if (states.healthIncomeOpen) {
    kit::dialogFieldState(kHealthIncomeField, kit::Enabled);
    kit::dialogColour(kHealthIncomeField, kit::kDefaultColour);
  } else {
    kit::dialogFieldState(kHealthIncomeField, kit::ReadOnly);
    kit::dialogColour(kHealthIncomeField, kBlue);
  }
  DeclarationDisplay(person, month, entry.codes, context, entry.shownNumbers,
                     [](int field, std::string_view text) { kit::dialogPutString(field, text); });
}

void FieldCycle(InsuranceEntry& entry) {
  ShowInsuranceRecord(entry);
  // The field left is compared with its text at entry before the next line notes a new entered
  // text, which would replace the one compared with.
  FollowUnsaved(entry);
  NoteEnteredText(entry, IsPageField(entry.currentField) ? entry.currentField : 0);
  ShowUnsavedAndSnapshot(entry);
  if (IsPageField(entry.currentField)) kit::dialogSetField(entry.currentField);
}

int EnterTarget(int field, payroll::Edition edition) {
  const SocialPageFields social = SocialFieldsOf(edition);
  if (field == social.lastInEnterOrder) return social.firstField;
  // Enter normally goes to the next number. On the health page 58265 leads to 58266, which is no
  // stop, so the order wraps to 58253.
  int next = field + 1;
  // The hidden 15.1 is passed over, so the focus never sits in a field
  // nobody sees.
  if (next == kTerminationCodeField && kit::dialogGetFieldState(next) == kit::Hidden) ++next;
  // From 58254 the next number is 58255; an edition without the benefit parts jumps over 17.1 and
  // 17.2 to 58257.
  if (next == kMaternityIncomeField && !ShowsBenefitParts(edition)) return kBenefitsHealthPercentField;
  if (next == kLastHealthField) return kPersonalHealthPercentField;
  return next;
}

}  // namespace mesk
