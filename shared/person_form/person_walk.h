// Choosing the person to show: from the list, or the next or previous
// current person (wrapping around at the ends), locked for this user before
// its records are read. F2, F7 and F9 ask for the next choice.
#pragma once

#include "shared/person_form/person_form.h"

namespace person_form {

// Continue: the person is locked and the program has read it and made it
// ready. Exit: the list was cancelled. ErrorExit: an engine failure.
Flow ChoosePerson(PersonForm& form);

// F2, F7 or F9 pressed: the next choice goes by that key (backwards for F7).
Flow RequestPerson(PersonForm& form, int button);

// Reads record `first` and, when that succeeds, record `second` into their
// work areas, as one engine read. With a class above 0, a record of another
// class fails as a missing one does: outcome 2, the missing-record code added
// to its cause.
engine::Status ReadFormRecords(engine::RecordEngine& engine, int first, int firstClass, int second, int secondClass);

}  // namespace person_form
