// The engine's reports shown as message boxes of the GUI kit (through
// showMessageBox, so a program's or test's box function sees them too).
#pragma once

#include "shared/engine/reporter.h"

namespace dialogs {

engine::Reporter& kitReporter();

// Gives the engine the kit reporter; every program does it at its start.
void installKitReporter();

}  // namespace dialogs
