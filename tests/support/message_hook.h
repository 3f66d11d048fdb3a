// Puts a function in place of every message box: the programs' own boxes and
// the reports of engines opened with hookedReporter() (shown through the kit
// reporter, so they reach the function with the same buttons and icons as on
// screen). An empty function restores the kit's boxes and leaves those
// engines without a reporter.
#pragma once

#include "shared/dialogs/kit_reporter.h"
#include "shared/dialogs/message_dialogs.h"

namespace testing_support {

inline bool& messageBoxesHooked() {
  static bool hooked = false;
  return hooked;
}

inline void hookMessageBoxes(dialogs::MessageBoxFunction function) {
  messageBoxesHooked() = static_cast<bool>(function);
  dialogs::setMessageBoxFunction(std::move(function));
}

// The reporter for a test's engine: the kit reporter while a function is
// hooked, else one that shows nothing and answers every retry "No".
class HookedReporter final : public engine::Reporter {
 public:
  void show(std::string_view text, std::string_view title, engine::ReportKind kind) override {
    if (messageBoxesHooked()) dialogs::kitReporter().show(text, title, kind);
  }
  bool askRetry(std::string_view text, std::string_view title) override {
    return messageBoxesHooked() && dialogs::kitReporter().askRetry(text, title);
  }
};

inline engine::Reporter* hookedReporter() {
  static HookedReporter reporter;
  return &reporter;
}

}  // namespace testing_support
