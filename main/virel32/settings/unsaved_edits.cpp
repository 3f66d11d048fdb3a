/*
 * Turns the answer to the unsaved-changes question into a decision to close; `saveEdits` runs only
 * on Save, and its result is then the answer.
 */
#include "main/virel32/settings/unsaved_edits.h"

#include "shared/dialogs/message_dialogs.h"

namespace virel32 {

bool CloseEditor(bool changed, std::string_view title, const std::function<bool()>& saveEdits) {
  if (!changed) return true;
  switch (dialogs::AskAboutUnsavedChanges(title)) {
    case dialogs::UnsavedChoice::Save: return saveEdits();
    case dialogs::UnsavedChoice::Discard: return true;
    case dialogs::UnsavedChoice::Stay: break;
  }
  return false;
}

}  // namespace virel32
