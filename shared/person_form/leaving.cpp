/*
 * Settles unsaved changes before another person is chosen: the user's answer comes first, then the
 * leavePerson hook may still refuse, and only then does RequestPerson set the key and direction of
 * the next choice.
 */
#include "shared/person_form/leaving.h"

#include "platform/kit/kit.h"
#include "shared/dialogs/message_dialogs.h"
#include "shared/person_form/events.h"
#include "shared/person_form/person_walk.h"

namespace person_form {

Flow LeaveAsked(PersonForm& form, int button, int typedField) {
  if (form.unsaved || form.currentFieldChanged()) {
    switch (dialogs::AskAboutUnsavedChanges(form.title)) {
      case dialogs::UnsavedChoice::Save: {
        bool written = false;
        const Flow saved = SaveAsAsked(form, typedField, written);
        // A refused save also returns Continue, so `written` alone tells that the person must stay
        // on the screen.
        if (saved != Flow::Continue || !written) return saved;
        break;
      }
      case dialogs::UnsavedChoice::Discard:
        // What is being typed goes with the rest; the person is read afresh.
        if (form.currentFieldChanged()) kit::dialogPutString(form.currentField, form.enteredText);
        form.unsaved = false;
        break;
      case dialogs::UnsavedChoice::Stay: form.backToForm(); return Flow::Continue;
    }
  }
  if (!form.leavePerson(typedField)) return Flow::Continue;
  return RequestPerson(form, button);
}

}  // namespace person_form
