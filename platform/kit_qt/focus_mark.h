// The mark of the keyboard focus. A clerk works the windows from the
// keyboard as much as with the mouse, so the control that Space, Enter or an
// arrow key acts on is always marked: a ring round a button, a check box, a
// combo box, a list or a grid, and the style's own focus look inside it; an
// input field shows its focus by its frame and its text cursor.
#pragma once

class QWidget;

namespace kit {

// `widget` has just taken the keyboard focus (in any window of the process:
// message boxes and file dialogs as well).
void markFocus(QWidget* widget);

}  // namespace kit
