#include "tools/kelv/window.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "tools/kelv/repair_run.h"

namespace kelv {

using namespace cp1251::literals;

std::string CreditText() {
  return "Zunta Software"_cp.str() + "\r\r" + "Проверка и възстановяване на БазаДанни"_cp.str() + "\r" +
         "към програмата за работни заплати Virel32"_cp.str();
}

int OpenRepairWindow() {
  kit::WindowRequest window;
  window.title = kWindowTitle;
  window.dialog = kRepairDialog;
  window.accelerators = 0;
  window.x = kit::kCentred;
  window.y = kit::kCentred;
  if (kit::windowOpen(window) != 0) return 1;
  kit::dialogSelect(kRepairDialog);
  kit::dialogPutString(kCaptionField, "Проверка и възстановяване на БазаДанни"_cp);
  kit::dialogClearField(kNoticeField);
  kit::dialogClearField(kPhaseField);
  kit::dialogFieldState(kAboutButton, kit::Disabled);
  kit::dialogFieldState(kExitButton, kit::Disabled);
  return 0;
}

void ShowPhase(Phase phase) {
  kit::dialogSelect(kRepairDialog);
  kit::dialogPutString(kPhaseField, PhaseText(phase));
}

namespace {

void showAbout() {
  if (kit::dialogLoad(kAboutDialog) == 0) {
    kit::dialogPutString(kCreditField, CreditText());
    kit::dialogShow(kit::kCentred, kit::kCentred, 0, kit::ShowMode::Modal);
  }
  kit::dialogSelect(kRepairDialog);
}

}  // namespace

void WaitForExit() {
  kit::dialogSelect(kRepairDialog);
  kit::dialogFieldState(kAboutButton, kit::Enabled);
  kit::dialogFieldState(kExitButton, kit::Enabled);
  kit::dialogSetField(kExitButton);
  for (;;) {
    const kit::Event event = kit::waitEvent();
    // The close box of the window is the Cancel of its dialog.
    if (event.type == kit::CloseRequest) return;
    if (event.type != kit::PushButton) continue;
    if (event.value1 == kExitButton || event.value1 == kCancelButton) return;
    if (event.value1 == kAboutButton) showAbout();
  }
}

}  // namespace kelv
