#include "shared/person_form/events.h"
#include "platform/kit/kit.h"
#include "shared/person_form/person_display.h"
#include "shared/record_io/person_io.h"
#include "shared/text/fixed_format.h"
#include "work/mesk/field_cycle.h"
#include "work/mesk/insurance_entry.h"
#include "work/mesk/person_navigation.h"
#include "work/mesk/saving.h"
#include "work/mesk/window_print.h"

namespace mesk {

namespace {

// A new row of the insured-type combo.
void changeInsuredType(InsuranceEntry& entry) {
  std::string row;
  kit::dialogGetMenu(SocialFieldsOf(entry.edition).typeCombo, &row);
  long long choice = 0;
  if (text::readI(row, 2, choice) != 0) return;
  records::PersonRecord person = record_io::PersonArea(entry.engine);
  records::PersonMonthRecord month = record_io::PersonMonthArea(entry.engine);
  ChangeInsuredType(static_cast<int>(choice), person, month, entry.results, entry.codes, entry.context());
}

// The text being typed in `field` is taken before the step that needs it;
// a refused value is explained, and the field's page shows it with its
// stored value again and the focus in it.
bool takeTypedField(InsuranceEntry& entry, int field) {
  if (AcceptInsuranceField(entry, entry.currentPage, field)) return true;
  kit::dialogSetTab(kPageTab, entry.currentPage);
  kit::messageBox(RefusalText(field, entry.context()), entry.title, kit::Buttons::Ok, kit::Icon::Exclamation);
  entry.fieldLeft = field;
  FieldCycle(entry);
  return false;
}

// A field the user leaves is taken when something was typed in it.
bool takeFieldLeft(InsuranceEntry& entry, int field) {
  return LeftUntouched(entry, field) || AcceptInsuranceField(entry, entry.currentPage, field);
}

}  // namespace

void InsuranceEntry::fieldChanged(int left, int entered) {
  const int combo = SocialFieldsOf(edition).typeCombo;
  if (left == combo && entered == combo) {
    changeInsuredType(*this);
    FieldCycle(*this);
    return;
  }
  // A field of the page left for a button (Tab out of the page's last
  // field, a click) is taken as any field left; the focus stays where the
  // user put it.
  if (entered < kInsuredTypeCombo && !IsPageField(left)) return;
  takeFieldLeft(*this, left);
  FieldCycle(*this);
}

// The other page, by its tab or F6: the text being typed on the page left
// is taken as leaving the field takes it; a refused value keeps that page.
void InsuranceEntry::tabChanged(int page) {
  if (currentFieldChanged() && !takeTypedField(*this, currentField)) return;
  currentPage = page;
  ShowPage(*this);
  FieldCycle(*this);
}

// F3 and F4 save only what the form shows as taken: the text being typed is
// taken first, and a refused value stops the save and is explained. F4 does
// nothing to a person whose declaration data is not active.
Flow InsuranceEntry::save(bool ready, int typedField) {
  if (!ready && record_io::PersonArea(engine).insuranceActiveWord() == 0) return Flow::Continue;
  if (!takeTypedField(*this, typedField)) return Flow::Continue;
  return SavePerson(*this, ready);
}

bool InsuranceEntry::currentFieldChanged() const {
  const kit::Control* field = kit::model().findControl(kInsuranceDialog, currentField);
  return field != nullptr && field->kind == kit::ControlKind::Edit && field->state == kit::Enabled &&
         kit::dialogGetString(currentField) != enteredText;
}

void InsuranceEntry::backToForm() { kit::dialogSetField(currentField); }

Flow InsuranceEntry::pushButton(int button, int) {
  switch (button) {
    case kEnterButton: {
      const int pressedIn = currentField;
      if (takeFieldLeft(*this, pressedIn) && pressedIn >= kInsuredTypeCombo)
        currentField = EnterTarget(pressedIn, edition);
      fieldLeft = pressedIn;
      FieldCycle(*this);
      return Flow::Continue;
    }
    case kEscButton:
      // A changed field gets its stored value back, whatever the length of
      // its text; an unchanged one ends.
      if (kit::dialogGetString(currentField) == enteredText) return ExitAsked(*this);
      fieldLeft = currentField;
      FieldCycle(*this);
      return Flow::Continue;
    case kPrintButton:  // the button prints as its key does
      PrintInsuranceWindow(*this);
      return Flow::Continue;
    default: FieldCycle(*this); return Flow::Continue;
  }
}

void InsuranceEntry::menuCommand(int command) {
  switch (command) {
    case kNextCommand:
    case kSaveCommand:
    case kInactiveCommand:
    case kPreviousCommand:
    case kListCommand: kit::postEvent(kit::PushButton, command + kCommandToButton, currentField); break;
    case kPrintCommand: PrintInsuranceWindow(*this); break;
    case kPageCommand: kit::postEvent(kit::TabChanged, currentPage, otherPage); break;
    default: break;
  }
}

}  // namespace mesk
