// Puts a function in place of every message box: the programs' own boxes and
// the engine's reports (shown through the kit reporter, so they reach the
// function with the same buttons and icons as on screen). An empty function
// restores the kit's boxes and leaves the engine without a reporter.
#pragma once

#include "shared/dialogs/kit_reporter.h"
#include "shared/dialogs/message_dialogs.h"

namespace testing_support {

inline void hookMessageBoxes(dialogs::MessageBoxFunction function) {
  engine::installReporter(function ? &dialogs::kitReporter() : nullptr);
  dialogs::setMessageBoxFunction(std::move(function));
}

}  // namespace testing_support
