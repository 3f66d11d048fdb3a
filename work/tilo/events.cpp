#include "work/tilo/events.h"

#include "platform/kit/kit.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/recapitulation/recapitulation.h"
#include "work/tilo/calculator.h"
#include "work/tilo/field_entry.h"
#include "work/tilo/saving.h"

namespace tilo {

namespace {

// The text being typed is taken first, as Enter would. A refused value keeps
// the person and the focus in the field, and the user is told why.
bool takeTypedField(SalaryFormation& form, int typedField) {
  std::string why;
  if (AcceptSalaryField(form, typedField, &why)) return true;
  if (!why.empty()) kit::messageBox(why, form.title, kit::Buttons::Ok, kit::Icon::Exclamation);
  RedisplayAfter(form);
  return false;
}

// F2, F7 and F9: the changes of the person are left behind.
Flow navigate(SalaryFormation& form, int button, int typedField) {
  if (!takeTypedField(form, typedField)) return Flow::Continue;
  form.navigationKey = button - 58070;
  form.engine.setScanBackward(form.navigationKey == kByPrevious ? 1 : 0);
  form.currentField = form.fieldLeft == kDummyField ? kHoursField : form.fieldLeft;
  return Flow::NextPerson;
}

// F3 and F4 save only what the form shows as taken.
Flow save(SalaryFormation& form, bool active, int typedField) {
  if (!takeTypedField(form, typedField)) return Flow::Continue;
  return SavePerson(form, active);
}

// The end of the program: changes that are not saved, taken or still being
// typed, are saved, dropped or kept on the screen as the user answers.
Flow exitAsked(SalaryFormation& form) {
  if (!form.unsaved && !CurrentFieldChanged(form)) return Flow::Exit;
  switch (dialogs::AskAboutUnsavedChanges(form.title)) {
    case dialogs::UnsavedChoice::Discard:
      return Flow::Exit;
    case dialogs::UnsavedChoice::Save: {
      const Flow saved = save(form, true, form.currentField);
      if (saved != Flow::Continue) return saved;
      if (!form.unsaved) return Flow::Exit;
      return Flow::Continue;
    }
    case dialogs::UnsavedChoice::Stay:
      break;
  }
  if (CurrentFieldChanged(form)) kit::dialogSetField(form.currentField);
  else RedisplayAfter(form);
  return Flow::Continue;
}

Flow pushButton(SalaryFormation& form, int button, int focus) {
  form.currentField = focus;
  switch (button) {
    case kEnterButton:
      form.currentField = EnterTarget(focus, form.enterCandidate);
      form.enterCandidate = form.currentField;
      form.fieldLeft = focus;
      FieldCycle(form);
      return Flow::Continue;
    case kEscButton:
      // A changed field gets its stored value back; an unchanged one ends.
      if (!CurrentFieldChanged(form)) return exitAsked(form);
      RedisplayAfter(form);
      return Flow::Continue;
    case kExitButton:
      return exitAsked(form);
    case kNextButton:
    case kPreviousButton:
    case kListButton:
      return navigate(form, button, focus);
    case kSaveButton:
      return save(form, true, focus);
    case kInactiveButton:
      return save(form, false, focus);
    case kShowButton:
      recapitulation::PrintRecapitulation(0, 1, 0, 0, 0, form.engine, form.settings, form.results, form.channel,
                                          recapitulation::processRecapState());
      kit::dialogSelect(kSalaryDialog);
      RedisplayAfter(form);
      return Flow::Continue;
    default:
      RedisplayAfter(form);
      return Flow::Continue;
  }
}

Flow menuCommand(SalaryFormation& form, int command) {
  if (command >= kFirstButtonCommand && command <= kLastButtonCommand) {
    kit::postEvent(kit::PushButton, command + kCommandToButton, form.currentField);
    return Flow::Continue;
  }
  if (command == kCalculatorCommand) StartCalculator(form);
  if (command == kExitCommand) return exitAsked(form);
  return Flow::Continue;
}

}  // namespace

Flow RunPersonEvents(SalaryFormation& form) {
  for (;;) {
    const kit::Event event = kit::waitEvent();
    Flow flow = Flow::Continue;
    switch (event.type) {
      case kit::FieldChanged:
        form.fieldLeft = event.value1;
        form.currentField = event.value2;
        if (event.value2 > kQuantityField) FieldCycle(form);
        break;
      case kit::MenuSelect:
        flow = menuCommand(form, event.value1);
        break;
      case kit::PushButton:
        flow = pushButton(form, event.value1, event.value2);
        break;
      case kit::CloseRequest:
        flow = exitAsked(form);
        break;
      default:
        break;
    }
    if (flow != Flow::Continue) return flow;
  }
}

}  // namespace tilo
