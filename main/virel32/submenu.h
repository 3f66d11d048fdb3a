// The button panels of the main window (dialogs 103-107): one panel is shown
// beside the window; the button pressed is posted as the menu command of
// the same number and becomes the panel's focus the next time.
#pragma once

#include "main/virel32/main_program.h"

namespace virel32 {

// Selects a panel, loading it the first time: a panel stays one dialog for
// the whole run, so the states set on it last.
void LoadOrSelectPanel(MainProgram& p, int dialog);

// Shows `dialog` until one of its push buttons is pressed. Esc (button 2)
// posts nothing; any other button is posted and remembered in `lastButton`.
// Everything but a push button is dropped meanwhile.
void RunSubmenuDialog(MainProgram& p, int dialog, int& lastButton);

}  // namespace virel32
