#include "shared/person_form/events.h"
#include "platform/kit/kit.h"
#include "shared/recapitulation/recapitulation.h"
#include "work/tilo/field_entry.h"
#include "work/tilo/salary_formation.h"
#include "work/tilo/saving.h"

namespace tilo {

namespace {

// The text being typed is taken first, as Enter would. A refused value keeps
// the person and the focus in the field, and the user is told why.
bool takeTypedField(SalaryFormation& form, int typedField) {
  // A button clicked holds the focus itself: the field typed in is the one
  // left for it, taken as the focused field is, only when it was changed.
  if (typedField != 0 && !IsSalaryEditField(typedField)) typedField = CurrentFieldChanged(form) ? form.currentField : 0;
  std::string why;
  if (AcceptSalaryField(form, typedField, &why)) return true;
  if (!why.empty()) kit::messageBox(why, form.title, kit::Buttons::Ok, kit::Icon::Exclamation);
  RedisplayAfter(form);
  return false;
}

}  // namespace

void SalaryFormation::fieldChanged(int, int entered) {
  if (entered > kQuantityField) FieldCycle(*this);
}

// A button clicked or reached with Tab holds the focus itself: the field
// the user was in is the one left for it, and the form goes back there.
void SalaryFormation::buttonPressed(int focus) {
  if (IsSalaryEditField(focus))
    currentField = focus;
  else if (IsSalaryEditField(fieldLeft))
    currentField = fieldLeft;
}

// F2, F7 and F9: the changes of the person are left behind.
bool SalaryFormation::leavePerson(int typedField) {
  if (!takeTypedField(*this, typedField)) return false;
  currentField = fieldLeft == kDummyField ? kHoursField : fieldLeft;
  return true;
}

// F3 and F4 save only what the form shows as taken.
Flow SalaryFormation::save(bool active, int typedField) {
  if (!takeTypedField(*this, typedField)) return Flow::Continue;
  return SavePerson(*this, active);
}

bool SalaryFormation::currentFieldChanged() const { return CurrentFieldChanged(*this); }

void SalaryFormation::backToForm() {
  if (CurrentFieldChanged(*this))
    kit::dialogSetField(currentField);
  else
    RedisplayAfter(*this);
}

Flow SalaryFormation::pushButton(int button, int focus) {
  switch (button) {
    case kEnterButton:
      currentField = EnterTarget(focus, enterCandidate);
      enterCandidate = currentField;
      fieldLeft = focus;
      FieldCycle(*this);
      return Flow::Continue;
    case kEscButton:
      // A changed field gets its stored value back; an unchanged one ends.
      if (!CurrentFieldChanged(*this)) return ExitAsked(*this);
      RedisplayAfter(*this);
      return Flow::Continue;
    case kShowButton:
      // A page that cannot be written says why (a full disk); the form stays.
      if (const engine::Status printed =
              recapitulation::PrintRecapitulation(0, 1, 0, 0, 0, engine, settings, results, channel, recap);
          !printed.ok())
        engine.ReportDbError(printed);
      kit::dialogSelect(kSalaryDialog);
      RedisplayAfter(*this);
      return Flow::Continue;
    default: RedisplayAfter(*this); return Flow::Continue;
  }
}

void SalaryFormation::menuCommand(int command) {
  if (command >= kFirstButtonCommand && command <= kLastButtonCommand)
    kit::postEvent(kit::PushButton, command + kCommandToButton, currentField);
}

}  // namespace tilo
