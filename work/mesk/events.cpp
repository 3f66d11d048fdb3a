#include "work/mesk/events.h"

#include "platform/kit/kit.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/record_io/person_io.h"
#include "shared/text/fixed_format.h"
#include "work/mesk/calculator.h"
#include "work/mesk/field_cycle.h"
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
  entry.unsaved = true;
}

void fieldChanged(InsuranceEntry& entry, int left, int entered) {
  entry.fieldLeft = left;
  entry.currentField = entered;
  const int combo = SocialFieldsOf(entry.edition).typeCombo;
  if (left == combo && entered == combo) {
    changeInsuredType(entry);
    FieldCycle(entry);
    return;
  }
  if (entered < kInsuredTypeCombo) return;
  AcceptInsuranceField(entry, entry.currentPage, left);
  FieldCycle(entry);
}

// F3 and F4 save only what the form shows as taken: the text being typed is
// taken first, and a refused value stops the save and is explained.
Flow save(InsuranceEntry& entry, bool ready, int typedField) {
  if (!AcceptInsuranceField(entry, entry.currentPage, typedField)) {
    kit::messageBox(RefusalText(typedField, entry.context()), entry.title, kit::Buttons::Ok, kit::Icon::Exclamation);
    entry.fieldLeft = typedField;
    FieldCycle(entry);
    return Flow::Continue;
  }
  return SavePerson(entry, ready);
}

// The end of the program: changes that are not saved, taken or still being
// typed, are saved, dropped or kept on the screen as the user answers.
Flow exitAsked(InsuranceEntry& entry) {
  const kit::Control* field = kit::model().findControl(kInsuranceDialog, entry.currentField);
  const bool typing = field != nullptr && field->kind == kit::ControlKind::Edit && field->state == kit::Enabled &&
                      kit::dialogGetString(entry.currentField) != entry.enteredText;
  if (!entry.unsaved && !typing) return Flow::Exit;
  switch (dialogs::AskAboutUnsavedChanges(entry.title)) {
    case dialogs::UnsavedChoice::Discard:
      return Flow::Exit;
    case dialogs::UnsavedChoice::Save: {
      const Flow saved = save(entry, true, entry.currentField);
      if (saved != Flow::Continue) return saved;
      return entry.unsaved ? Flow::Continue : Flow::Exit;
    }
    case dialogs::UnsavedChoice::Stay:
      break;
  }
  kit::dialogSetField(entry.currentField);
  return Flow::Continue;
}

Flow pushButton(InsuranceEntry& entry, int button, int focus) {
  switch (button) {
    case kEnterButton: {
      const int pressedIn = entry.currentField;
      if (AcceptInsuranceField(entry, entry.currentPage, pressedIn) && pressedIn >= kInsuredTypeCombo)
        entry.currentField = EnterTarget(pressedIn, entry.edition);
      entry.fieldLeft = pressedIn;
      FieldCycle(entry);
      return Flow::Continue;
    }
    case kEscButton:
      // A changed field gets its stored value back, whatever the length of
      // its text; an unchanged one ends.
      if (kit::dialogGetString(entry.currentField) == entry.enteredText) return exitAsked(entry);
      entry.fieldLeft = entry.currentField;
      FieldCycle(entry);
      return Flow::Continue;
    case kExitButton:
      return exitAsked(entry);
    case kNextButton:
    case kPreviousButton:
    case kListButton:
      entry.navigationKey = button - 58070;
      entry.engine.setScanBackward(entry.navigationKey == kByPrevious ? 1 : 0);
      return Flow::NextPerson;
    case kSaveButton:
      return save(entry, true, focus);
    case kInactiveButton:
      if (record_io::PersonArea(entry.engine).insuranceActiveWord() == 0) return Flow::Continue;
      return save(entry, false, focus);
    case kPrintButton:  // the button prints as its key does
      PrintInsuranceWindow(entry);
      return Flow::Continue;
    default:
      FieldCycle(entry);
      return Flow::Continue;
  }
}

Flow menuCommand(InsuranceEntry& entry, int command) {
  switch (command) {
    case kNextCommand:
    case kSaveCommand:
    case kInactiveCommand:
    case kPreviousCommand:
    case kListCommand:
      kit::postEvent(kit::PushButton, command + kCommandToButton, entry.currentField);
      break;
    case kPrintCommand:
      PrintInsuranceWindow(entry);
      break;
    case kPageCommand:
      kit::postEvent(kit::TabChanged, entry.currentPage, entry.otherPage);
      break;
    case kCalculatorCommand:
      StartCalculator(entry);
      break;
    case kExitCommand:
      return exitAsked(entry);
    default:
      break;
  }
  return Flow::Continue;
}

}  // namespace

Flow RunPersonEvents(InsuranceEntry& entry) {
  for (;;) {
    const kit::Event event = kit::waitEvent();
    Flow flow = Flow::Continue;
    switch (event.type) {
      case kit::FieldChanged:
        fieldChanged(entry, event.value1, event.value2);
        break;
      case kit::TabChanged:
        entry.currentPage = event.value2;
        ShowPage(entry);
        FieldCycle(entry);
        break;
      case kit::MenuSelect:
        flow = menuCommand(entry, event.value1);
        break;
      case kit::PushButton:
        flow = pushButton(entry, event.value1, event.value2);
        break;
      case kit::CloseRequest:
        flow = exitAsked(entry);
        break;
      default:
        break;
    }
    if (flow != Flow::Continue) return flow;
  }
}

}  // namespace mesk
