/*
 * Shows the modal About box at a position worked out from the screen width; when loading fails, it
 * only selects the face again.
 */
#include "tools/rudo/about_dialog.h"

#include "platform/kit/kit.h"
#include "tools/rudo/commands.h"

namespace rudo {

void showAbout() {
  const Position at = aboutPosition(kit::screenWidth());
  if (kit::dialogLoad(kAboutDialog) == 0) kit::dialogShow(at.x, at.y, 0, kit::ShowMode::Modal);
  kit::dialogSelect(kFaceDialog);
}

}  // namespace rudo
