#include "shared/engine/reporter.h"

#include "shared/engine/error_texts.h"

namespace engine {

namespace {

class SilentReporter final : public Reporter {
 public:
  void show(std::string_view, std::string_view, ReportKind) override {}
  bool askRetry(std::string_view, std::string_view) override { return false; }
};

Reporter*& installed() {
  static Reporter* current = nullptr;
  return current;
}

}  // namespace

Reporter* installReporter(Reporter* reporter) {
  Reporter* previous = installed();
  installed() = reporter;
  return previous;
}

Reporter& reporter() {
  static SilentReporter silent;
  return installed() != nullptr ? *installed() : silent;
}

void reportLines(int lineCount, int lineLength, std::string_view text) {
  reporter().show(joinMessageLines(lineCount, lineLength, text), "Zunta Message", ReportKind::Lines);
}

}  // namespace engine
