// The engine's reports shown as message boxes of the GUI kit (through
// showMessageBox, so a program's or test's box function sees them too).
#pragma once

#include "shared/engine/reporter.h"

namespace dialogs {

// The reporter every program gives its engine's opens.
engine::Reporter& kitReporter();

}  // namespace dialogs
