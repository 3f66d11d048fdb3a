#include "shared/person_form/events.h"

#include "platform/kit/kit.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/person_form/form_window.h"
#include "shared/person_form/leaving.h"
#include "shared/person_form/person_walk.h"

namespace person_form {

// The field that F3, F4 and the save the exit question offers take before
// they save: the one the cursor is in, but only when its text was changed. An
// untouched field shows its value rounded (74.424 as 74.42), and taking that
// text would store it in place of the value kept. 0: nothing to take.
int FieldToTake(const PersonForm& form, int focus) {
  return focus == form.currentField && !form.currentFieldChanged() ? 0 : focus;
}

namespace {

Flow pushButton(PersonForm& form, int button, int focus) {
  form.buttonPressed(focus);
  switch (button) {
    case kExitButton: return ExitAsked(form);
    case kNextButton:
    case kPreviousButton:
    case kListButton: return LeaveAsked(form, button, focus);
    case kSaveButton: return form.save(true, FieldToTake(form, focus));
    case kInactiveButton: return form.save(false, FieldToTake(form, focus));
    default: return form.pushButton(button, focus);
  }
}

Flow menuCommand(PersonForm& form, int command) {
  switch (command) {
    case kCalculatorCommand: form.calculator.start(); return Flow::Continue;
    case kExitCommand: return ExitAsked(form);
    default: form.menuCommand(command); return Flow::Continue;
  }
}

}  // namespace

Flow SaveAsAsked(PersonForm& form, int typedField, bool& written) {
  const int before = form.writes;
  const Flow saved = form.save(true, FieldToTake(form, typedField));
  written = form.writes != before;
  return saved;
}

Flow ExitAsked(PersonForm& form) {
  if (!form.unsaved && !form.currentFieldChanged()) return Flow::Exit;
  switch (dialogs::AskAboutUnsavedChanges(form.title)) {
    case dialogs::UnsavedChoice::Discard: return Flow::Exit;
    case dialogs::UnsavedChoice::Save: {
      bool written = false;
      const Flow saved = SaveAsAsked(form, form.currentField, written);
      if (saved != Flow::Continue) return saved;
      return written ? Flow::Exit : Flow::Continue;
    }
    case dialogs::UnsavedChoice::Stay: break;
  }
  form.backToForm();
  return Flow::Continue;
}

Flow RunPersonEvents(PersonForm& form) {
  for (;;) {
    const kit::Event event = kit::waitEvent();
    Flow flow = Flow::Continue;
    switch (event.type) {
      case kit::FieldChanged:
        form.fieldLeft = event.value1;
        form.currentField = event.value2;
        form.fieldChanged(event.value1, event.value2);
        break;
      case kit::TabChanged: form.tabChanged(event.value2); break;
      case kit::MenuSelect: flow = menuCommand(form, event.value1); break;
      case kit::PushButton: flow = pushButton(form, event.value1, event.value2); break;
      case kit::CloseRequest: flow = ExitAsked(form); break;
      default: break;
    }
    if (flow != Flow::Continue) return flow;
  }
}

}  // namespace person_form
