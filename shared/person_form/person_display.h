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

// The text `field` shows as the user enters it (none for 0, a place that
// takes no text).
void NoteEnteredText(PersonForm& form, int field);

// The user left `field` as he entered it: nothing typed, so nothing is taken
// (the rounded text it shows would replace the value kept).
bool LeftUntouched(const PersonForm& form, int field);

// After a field cycle: the first one of a person shown or saved notes the
// two records as they are shown; every later one marks the person unsaved
// while the records differ from that, whatever was typed and put back.
void FollowUnsaved(PersonForm& form);

// The unsaved mark while changes wait, and the first ten characters of the
// entered text in the snapshot line.
void ShowUnsavedAndSnapshot(const PersonForm& form);

// The first 10 characters of a text, blank-padded.
std::string FirstTen(std::string_view text);

}  // namespace person_form
