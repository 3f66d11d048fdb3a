/*
 * Runs a button panel as a modal wait and turns the pressed button into a menu event. Panels are
 * hidden afterwards, not unloaded, so the next call finds them loaded.
 */
#include "main/virel32/submenu.h"

#include <algorithm>

#include "platform/kit/kit.h"

namespace virel32 {

void LoadOrSelectPanel(MainProgram& p, int dialog) {
  auto& list = p.loadedDialogs;
  if (std::find(list.begin(), list.end(), dialog) != list.end()) {
    kit::dialogSelect(dialog);
    return;
  }
  // A zero entry marks a free place in the list; the dialog number takes the first one.
  if (auto free = std::find(list.begin(), list.end(), 0); free != list.end()) *free = dialog;
  kit::dialogLoad(dialog);
}

void RunSubmenuDialog(MainProgram& p, int dialog, int& lastButton) {
  const int x = kit::screenWidth() / 2 - 50;
  LoadOrSelectPanel(p, dialog);
  kit::dialogShow(x, kit::kDefaultPosition, lastButton, kit::ShowMode::SemiModeless);
  kit::Event event;
  do event = kit::waitEvent();
  while (event.type != kit::PushButton);
  if (event.value1 != 2) {
    lastButton = event.value1;
    kit::postEvent(kit::MenuSelect, event.value1);
  }
  kit::dialogSelect(dialog);
  kit::dialogHide();
  kit::dialogSelect(kFaceDialog);
}

}  // namespace virel32
