// What the settings editors share around their own dialogs: the opening, the
// work in an editor of input fields, the end.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "shared/engine/record_engine.h"
#include "shared/records/settings_records.h"

namespace virel32 {

// Only the single user edits the settings, and a record that cannot be read
// is not edited: a save would put the in-memory copy over whatever the disk
// holds. True when the editor opens, with its record (`which` of the
// period's settings records) read into `bytes`; false, the reason shown,
// with the caller's dialog selected again.
bool OpenSettingsRecord(engine::RecordEngine& e, int callerDialog, int records::SettingsRecordNumbers::*which,
                        std::span<std::uint8_t> bytes);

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
