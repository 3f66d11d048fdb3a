#include "tools/brav/window.h"

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "tools/brav/next_month.h"

namespace brav {

using namespace cp1251::literals;

std::string CreditText() {
  return "Zunta Software"_cp.str() + "\r\r" + "Изграждане на БазаДанни за следващ период"_cp.str() + "\r" +
         "към програмата за работни заплати Virel32"_cp.str();
}

int OpenBuilderWindow() {
  kit::WindowRequest window;
  window.title = kWindowTitle;
  window.dialog = kBuildDialog;
  window.accelerators = 0;
  window.x = kit::kCentred;
  window.y = kit::kCentred;
  if (kit::windowOpen(window) != 0) return 1;
  kit::dialogSelect(kBuildDialog);
  kit::dialogPutString(kCaptionField, "Изграждане на БазаДанни за следващ период"_cp);
  kit::dialogClearField(kProgressField);
  kit::dialogFieldState(kAboutButton, kit::Disabled);
  kit::dialogFieldState(kExitButton, kit::Disabled);
  return 0;
}

namespace {

void showAbout() {
  if (kit::dialogLoad(kAboutDialog) == 0) {
    kit::dialogPutString(kCreditField, CreditText());
    kit::dialogShow(kit::kCentred, kit::kCentred, 0, kit::ShowMode::Modal);
  }
  kit::dialogSelect(kBuildDialog);
}

}  // namespace

void WaitForExit() {
  kit::dialogSelect(kBuildDialog);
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

}  // namespace brav
