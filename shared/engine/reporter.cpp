/*
 * Gives callers a reporter they can use without a null test, and lays out fixed-width message
 * lines before showing them.
 */
#include "shared/engine/reporter.h"

#include "shared/engine/error_texts.h"

namespace engine {

namespace {

class SilentReporter final : public Reporter {
 public:
  void show(std::string_view, std::string_view, ReportKind) override {}
  bool askRetry(std::string_view, std::string_view) override { return false; }
};

}  // namespace

Reporter& reporterOrSilent(Reporter* reporter) {
  // Static, so the reference handed out stays valid after the call returns.
  static SilentReporter silent;
  return reporter != nullptr ? *reporter : silent;
}

void reportLines(Reporter& reporter, int lineCount, int lineLength, std::string_view text) {
  reporter.show(joinMessageLines(lineCount, lineLength, text), "Zunta Message", ReportKind::Lines);
}

}  // namespace engine
