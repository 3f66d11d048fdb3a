// What the settings editors share around their own dialogs: the work in an
// editor of input fields, the end.
#pragma once

#include <functional>

namespace virel32 {

// An editor whose rows are input fields, as the user works in it until it
// closes: a field whose text changed is taken; Enter takes the field in hand
// and moves on; the save button takes it and saves (a failed write keeps the
// editor open with the edits); the close box, Esc and the exit button close.
struct FieldEditor {
  int saveButton = 0;
  std::function<void(int field)> take;
  std::function<int(int field)> next;  // the field Enter moves to from `field`; 0 stays
  std::function<bool()> save;          // true when saved
  std::function<bool()> close;         // true when the editor closes
};
void RunFieldEditor(const FieldEditor& editor);

// The editor's dialog unloaded and the caller's selected again.
void EndEditorDialog(int dialog, int callerDialog);

}  // namespace virel32
