/*
 * Keeps the frame's lines in step with the person in the work areas. ShowActivity forgets the
 * noted records, the next FollowUnsaved notes the two work areas as the new reference, and later
 * calls compare against it. NoteEnteredText keeps a field's text on entry, which LeftUntouched
 * compares and the snapshot line shows.
 */
#include "shared/person_form/person_display.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/person_form/form_window.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"

namespace person_form {

using namespace cp1251::literals;

int ShowDaysLine(PersonForm& form) {
  const records::PersonRecord person = record_io::PersonArea(form.engine);
  const int days = form.engine.header().get(person.paymentCode() == 1 ? engine::hdr::workDays : engine::hdr::monthDays);
  kit::dialogPutString(kDaysLine,
                       std::string(text::trimRight("Работни дни в месеца -"_cp.str() + text::formatI(3, days))));
  return days;
}

void ShowActivity(PersonForm& form, bool active) {
  kit::dialogFieldState(kInactiveButton, active ? kit::Enabled : kit::Hidden);
  kit::menuSetState(kInactiveCommand, active ? 1 : 0);
  kit::dialogClearField(kInactiveLine);
  if (!active) kit::dialogPutString(kInactiveLine, "Записът не е активен!"_cp);
  kit::dialogClearField(kUnsavedLine);
  form.unsaved = false;
  form.shownRecords.reset();
}

void NoteEnteredText(PersonForm& form, int field) {
  form.enteredField = field;
  form.enteredText = field != 0 ? kit::dialogGetString(field) : std::string();
}

bool LeftUntouched(const PersonForm& form, int field) {
  // The field number must match as well, since enteredText belongs to enteredField alone; equal
  // text in another field proves nothing.
  return field != 0 && field == form.enteredField && kit::dialogGetString(field) == form.enteredText;
}

void FollowUnsaved(PersonForm& form) {
  const PersonForm::ShownRecords now{form.engine.area(records::PersonRecord::kClass),
                                     form.engine.area(records::PersonMonthRecord::kClass)};
  // On this first call the reference equals `now`, so the person comes out as saved, whatever was
  // changed in the records before it.
  if (!form.shownRecords) form.shownRecords = now;
  form.unsaved = now.person != form.shownRecords->person || now.month != form.shownRecords->month;
}

void ShowUnsavedAndSnapshot(const PersonForm& form) {
  kit::dialogPutString(kUnsavedLine, form.unsaved ? "Данните не са записани!"_cp.str() : std::string());
  kit::dialogPutString(kSnapshotCopy, FirstTen(form.enteredText));
}

std::string FirstTen(std::string_view text) {
  // A shorter text is filled up: "2.1" gives its 3 characters and 7 blanks, an empty text 10
  // blanks.
  return text::padRight(text.substr(0, std::min<std::size_t>(10, text.size())), 10);
}

}  // namespace person_form
