// The status line of the settings editors: the firm, the month and the year
// of the open database, blank-padded to 100 characters.
#pragma once

#include <string>

#include "shared/engine/record_engine.h"

namespace virel32 {

std::string SettingsEditorStatusText(const engine::RecordEngine& e);

}  // namespace virel32
