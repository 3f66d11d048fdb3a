// The events of the shown person as both forms answer them: a field left, a
// tab page, the menu, the push buttons and the close box, until another
// person is to be chosen or the program ends. What a program answers its own
// way goes to its hooks.
#pragma once

#include "shared/person_form/person_form.h"

namespace person_form {

// Works off events until another person is to be chosen (NextPerson), the
// program ends (Exit) or an engine operation failed (ErrorExit).
Flow RunPersonEvents(PersonForm& form);

// The field a save takes first: `focus` unless it is the current field and
// its text was not changed (0: none).
int FieldToTake(const PersonForm& form, int focus);

// The question's "Yes": the changes saved, the text being typed in
// `typedField` taken first. `written` is false when a refused value or check
// kept the person on the screen unsaved.
Flow SaveAsAsked(PersonForm& form, int typedField, bool& written);

// The end of the program asked for: changes that are not saved, taken or
// still being typed, are saved, dropped or kept on the screen as the user
// answers.
Flow ExitAsked(PersonForm& form);

}  // namespace person_form
