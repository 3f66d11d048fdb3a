/*
 * Loads the About dialog, fills in its text, shows it modally and unloads it; the face dialog is
 * selected again at the end even when the load fails.
 */
#include "main/virel32/about.h"

#include "main/virel32/main_program.h"
#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"

namespace virel32 {

using namespace cp1251::literals;

std::string AboutText() {
  return "Virel 32\n\nТРЗ,  Ведомости,  Справки,  Файлове за НОИ\nи Декларация обр. 6\n\nZunta Software"_cp.str();
}

void ShowAbout() {
  if (kit::dialogLoad(kAboutDialog) == 0) {
    kit::dialogPutString(kAboutText, AboutText());
    kit::dialogShow(kit::kCentred, kit::kCentred, 0, kit::ShowMode::Modal);
    kit::dialogSelect(kAboutDialog);
    kit::dialogUnload();
  }
  kit::dialogSelect(kFaceDialog);
}

}  // namespace virel32
