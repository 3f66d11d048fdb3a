/*
 * Takes what was typed on the salary form, recomputes the month and shows every value again.
 * FieldCycle joins the two halves, AcceptSalaryField and RedisplayAfter, which can also be called
 * apart by code that must stop at a refusal. The form carries the state between events: the field
 * left, the current field and the text it had when entered.
 */
#include "work/tilo/field_entry.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/person_form/person_display.h"
#include "shared/record_io/person_io.h"

namespace tilo {

using namespace cp1251::literals;

namespace {

constexpr std::size_t kTakenCharacters = 100;
// Enough steps to pass every field of the form once.
constexpr int kEnterSteps = 200;

const int kRed = kit::rgb(255, 0, 0);

// Wider than the edit-field test: a control of another kind may also get the focus, but not zero
// or a number the dialog lacks.
bool isFormField(int field) {
  const kit::Dialog* d = kit::model().dialog(kSalaryDialog);
  return field != 0 && d != nullptr && d->control(field) != nullptr;
}

bool isEditField(int field) { return IsSalaryEditField(field); }

// One step of the Enter order. After the percentage it alternates between quantity and amount:
// quantity 3 leads to amount 3 (+100), and amount 3 to quantity 4 (-99). This needs the amount
// numbers to lie 100 above the quantity numbers. A field outside the order gives `previous`.
int nextInOrder(int f, int previous) {
  if (f == kLastAmountField) return kBaseSalaryField;
  if (f >= kBaseSalaryField && f <= kPercentageField - 1) return f + 1;
  if (f == kPercentageField) return kQuantityField + 1;
  if (f >= kQuantityField + 1 && f <= kQuantityField + 51) return f + 100;
  if (f >= kAmountField + 1 && f <= kAmountField + 50) return f - 99;
  return previous;
}

}  // namespace

// Only its text can differ from what was shown.
bool IsSalaryEditField(int field) {
  const kit::Dialog* d = kit::model().dialog(kSalaryDialog);
  const kit::Control* c = d != nullptr && field != 0 ? d->control(field) : nullptr;
  return c != nullptr && c->kind == kit::ControlKind::Edit;
}

bool CurrentFieldChanged(const SalaryFormation& form) {
  return isEditField(form.currentField) && kit::dialogGetFieldState(form.currentField) != kit::ReadOnly &&
         kit::dialogGetString(form.currentField) != form.enteredText;
}

bool AcceptSalaryField(SalaryFormation& form, int field, std::string* why) {
  // Only a field the user types in holds a value: a push button's caption is none.
  if (!isEditField(field) || kit::dialogGetFieldState(field) == kit::ReadOnly) return true;
  std::string typed = kit::dialogGetString(field);
  if (typed.size() > kTakenCharacters) typed.resize(kTakenCharacters);
  const FieldOutcome out = TakeSalaryField(field, typed, form.rules(), record_io::PersonArea(form.engine),
                                           record_io::PersonMonthArea(form.engine));
  // A refusal for too many days leaves `why` empty because its message appears here, so the caller
  // does not show a second one.
  if (out.tooManyDays)
    kit::messageBox(" Дните стават прекалено много ?!"_cp, form.title, kit::Buttons::Ok, kit::Icon::Exclamation);
  if (out.employerSickDays)
    kit::messageBox(EmployerSickWarningText(*out.employerSickDays), form.title, kit::Buttons::Ok,
                    kit::Icon::Exclamation);
  // The next redisplay sets the focus to currentField, which brings the user back to the refused
  // value.
  if (out.refused) form.currentField = field;
  if (why != nullptr) *why = out.why;
  return !out.refused;
}

void ShowSalaryRecord(SalaryFormation& form) {
  const records::SettingsRecords views(form.settings);
  SalaryDisplay(record_io::PersonArea(form.engine), record_io::PersonMonthArea(form.engine), views.payItemTables,
                form.results, form.shownNumbers, [](int field, std::string_view text) { kit::dialogPutString(field, text); });
  // The default colour is set as well, or the red of an earlier negative value would remain.
  kit::dialogColour(kIncomeTaxField, form.results.incomeTax < 0 ? kRed : kit::kDefaultColour);
  kit::dialogColour(kNetPayField, form.results.netPay < 0 ? kRed : kit::kDefaultColour);
}

void RedisplayAfter(SalaryFormation& form) {
  // The order matters: the display reads the computed results, and the unsaved mark must be
  // settled before the new snapshot replaces the one it is compared with.
  payroll_io::ComputePersonMonth(form.engine, form.settings, form.results);
  ShowSalaryRecord(form);
  FollowUnsaved(form);
  NoteEnteredText(form, isEditField(form.currentField) ? form.currentField : 0);
  ShowUnsavedAndSnapshot(form);
  if (isFormField(form.currentField)) kit::dialogSetField(form.currentField);
}

void FieldCycle(SalaryFormation& form) {
  // The result is not needed here: a refused value was not stored, so the redisplay writes the
  // stored one over it.
  if (!LeftUntouched(form, form.fieldLeft)) AcceptSalaryField(form, form.fieldLeft);
  RedisplayAfter(form);
}

// Disabled and read-only fields are passed over: from quantity 3 with amount 3 disabled, Enter
// goes to quantity 4. The step limit ends the walk when no enabled field is found, and the
// previous target is returned.
int EnterTarget(int field, int previousTarget) {
  int candidate = field;
  for (int step = 0; step < kEnterSteps; ++step) {
    candidate = nextInOrder(candidate, previousTarget);
    if (kit::dialogGetFieldState(candidate) == kit::Enabled) return candidate;
    // A field outside the order that leads to a disabled one starts the
    // order again at the top.
    if (candidate == previousTarget && nextInOrder(candidate, 0) == 0) candidate = kLastAmountField;
  }
  return previousTarget;
}

}  // namespace tilo
