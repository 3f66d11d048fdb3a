// What the settings editors share around their own dialogs: the frame, the
// work in an editor of input fields, the end.
#pragma once

#include <functional>
#include <string_view>

#include "shared/engine/record_engine.h"

namespace virel32 {

// The controls of the frame around every settings editor's own fields: the
// same numbers in each editor's dialog.
enum EditorFrameControl : int {
  kEditorHeading = 56011,
  kEditorMaker = 56061,
  kEditorSave = 56073,
  kEditorFirmLine = 56080,
  kEditorExit = 8,
};

// The editor's dialog loaded with its frame: the window title, the heading
// (in `headingField`), the firm line and the maker's name.
void LoadEditorDialog(int dialog, std::string_view title, int headingField, std::string_view heading,
                      const engine::RecordEngine& e);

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
