/*
 * Passes the engine's reports and retry questions to showMessageBox, through one reporter object
 * shared by all callers.
 */
#include "shared/dialogs/kit_reporter.h"

#include "shared/dialogs/message_dialogs.h"

namespace dialogs {

namespace {

class KitReporter final : public engine::Reporter {
 public:
  void show(std::string_view text, std::string_view title, engine::ReportKind kind) override {
    showMessageBox(text, title, kit::Buttons::Ok,
                   kind == engine::ReportKind::Lines ? kit::Icon::None : kit::Icon::Information, 1);
  }
  bool askRetry(std::string_view text, std::string_view title) override {
    // An answer other than Yes means no retry.
    return showMessageBox(text, title, kit::Buttons::YesNo, kit::Icon::Information, 1) == kit::Answer::Yes;
  }
};

}  // namespace

engine::Reporter& kitReporter() {
  // Built on the first call and kept until the program ends.
  static KitReporter reporter;
  return reporter;
}

}  // namespace dialogs
