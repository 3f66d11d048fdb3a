// The lines of the frame that follow the person shown: the days of the
// month, the activity mark with the F4 button, the unsaved mark and the
// snapshot of the text the current field was entered with.
#pragma once

#include <string>
#include <string_view>

#include "shared/person_form/person_form.h"

namespace person_form {

// The days line of the person in the work area: working days for a monthly
// paid person, calendar days otherwise. Returns the days shown.
int ShowDaysLine(PersonForm& form);

// F4 and its command follow `active`, the inactive line says so when it is
// not; the person starts without unsaved changes.
void ShowActivity(PersonForm& form, bool active);

// The unsaved mark when changes wait, and the first ten characters of the
// entered text in the snapshot line.
void ShowUnsavedAndSnapshot(const PersonForm& form);

// The first 10 characters of a text, blank-padded.
std::string FirstTen(std::string_view text);

}  // namespace person_form
