// The close of a settings editor whose edits are not saved: the user saves
// them, drops them or stays in the editor. Every editor calls it from its
// Esc, exit button and close box.
#pragma once

#include <functional>
#include <string_view>

namespace virel32 {

// True when the editor closes: at once without changes, else after
// `saveEdits` has saved them (true; a save that failed has told the user and
// keeps the editor open) or when the user drops them (the editor's session
// puts the record back as it ends); false when the user stays.
bool CloseEditor(bool changed, std::string_view title, const std::function<bool()>& saveEdits);

}  // namespace virel32
