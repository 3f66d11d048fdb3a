/*
 * Decides whether an editor may close: without changes it does so unasked, Save closes only if
 * `saveEdits` succeeds, and Discard runs `dropEdits` before allowing it.
 */
#include "main/virel32/unsaved_edits.h"

#include "shared/engine/message_dialogs.h"

namespace virel32 {

bool CloseEditor(bool changed, std::string_view title, const std::function<bool()>& saveEdits,
                 const std::function<void()>& dropEdits) {
  if (!changed) return true;
  switch (engine::AskAboutUnsavedChanges(title)) {
    case engine::UnsavedChoice::Save:
      return saveEdits();
    case engine::UnsavedChoice::Discard:
      dropEdits();
      return true;
    case engine::UnsavedChoice::Stay:
      break;
  }
  return false;
}

}  // namespace virel32
