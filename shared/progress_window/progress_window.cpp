/*
 * Shows dialog 101 as the main window around one long job. Open comes first and leaves both
 * buttons disabled, the caller then does its work, and WaitForExit enables them and handles events
 * until the user leaves.
 */
#include "shared/progress_window/progress_window.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"

namespace progress_window {

using namespace cp1251::literals;

std::string CreditText(std::string_view purpose) {
  return "Zunta Software"_cp.str() + "\r\r" + std::string(purpose) + "\r" +
         "към програмата за работни заплати Virel32"_cp.str();
}

Window Open(const char* title, std::string_view purpose, std::initializer_list<int> progressFields) {
  // Nothing may be put into the dialog before the window exists, so a failed open returns first.
  if (kit::windowOpen(kit::CentredDialogWindow(title, kDialog)) != 0) return Window::NotOpened;
  kit::dialogSelect(kDialog);
  kit::dialogPutString(kCaptionField, purpose);
  for (const int field : progressFields) kit::dialogClearField(field);
  kit::dialogFieldState(kAboutButton, kit::Disabled);
  kit::dialogFieldState(kExitButton, kit::Disabled);
  return Window::Opened;
}

namespace {

void showAbout(std::string_view purpose) {
  if (kit::dialogLoad(kAboutDialog) == 0) {
    kit::dialogPutString(kCreditField, CreditText(purpose));
    kit::dialogShow(kit::kCentred, kit::kCentred, 0, kit::ShowMode::Modal);
  }
  // The About box made its own dialog the current one; selecting the main dialog again also covers
  // a failed load.
  kit::dialogSelect(kDialog);
}

}  // namespace

void WaitForExit(std::string_view purpose) {
  kit::dialogSelect(kDialog);
  kit::dialogFieldState(kAboutButton, kit::Enabled);
  kit::dialogFieldState(kExitButton, kit::Enabled);
  kit::dialogSetField(kExitButton);
  for (;;) {
    const kit::Event event = kit::waitEvent();
    // The close box of the window is the Cancel of its dialog.
    if (event.type == kit::CloseRequest) return;
    // Other events, such as those of fields, are passed over and the wait goes on.
    if (event.type != kit::PushButton) continue;
    if (event.value1 == kExitButton || event.value1 == kCancelButton) return;
    if (event.value1 == kAboutButton) showAbout(purpose);
  }
}

}  // namespace progress_window
