/*
 * Fills the parts of the main dialog that do not depend on a person, lets the form add its own
 * fields, and resets the state the person walk starts from. It needs the dialog loaded and the
 * engine open, because the firm line is built from the engine.
 */
#include "shared/person_form/window_frame.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "shared/person_form/form_window.h"
#include "shared/record_io/firm_line.h"

namespace person_form {

using namespace cp1251::literals;

namespace {

const int kRed = kit::rgb(255, 0, 0);

void prepareFrame(const PersonForm& form) {
  kit::dialogSelect(kFormDialog);
  kit::dialogColour(kMakerLabel, kit::rgb(90, 100, 200));
  kit::dialogPutString(kMakerLabel, "Zunta");
  kit::dialogPutString(kDummyField, " ");
  kit::dialogClearField(kHeaderLine);
  const struct {
    int button;
    std::string text;
  } buttons[] = {
      {kNextButton, "F2-Следващ "_cp},      {kSaveButton, "F3-З а п и с "_cp}, {kInactiveButton, "F4-Неактивен "_cp},
      {kPreviousButton, "F7-Предишен "_cp}, {kListButton, "F9-Единичен"_cp},   {kExitButton, "И з х о д"_cp},
  };
  for (const auto& b : buttons) kit::dialogPutString(b.button, b.text);
  kit::dialogClearField(kDaysLine);
  kit::dialogClearField(kUnsavedLine);
  kit::dialogColour(kUnsavedLine, kRed);
  kit::dialogPutString(kFirmLine, record_io::FirmLine(form.engine));
}

}  // namespace

void PreparePersonForm(PersonForm& form) {
  prepareFrame(form);
  form.prepareWindow();
  // The form's own preparation may have left another dialog selected.
  kit::dialogSelect(kFormDialog);
  // Enabled only after the frame is filled in.
  kit::enableEvent(kit::FieldChanged);
  form.navigationKey = kByList;
  form.lockedPerson = -1;
  form.engine.setScanBackward(0);
}

}  // namespace person_form
