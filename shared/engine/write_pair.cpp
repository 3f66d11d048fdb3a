// Two records written in one lock cycle: the cycle is entered and left once,
// and the writes inside it neither enter nor leave. What they have to show
// is held until the cycle is left, so that nobody waits for the lock while a
// message is open.
#include <string>
#include <vector>

#include "shared/engine/record_engine.h"
#include "shared/engine/reporter.h"

namespace engine {

namespace {

class HeldReports final : public Reporter {
 public:
  explicit HeldReports(Reporter* outer) : outer_(outer) {}
  void show(std::string_view text, std::string_view title, ReportKind kind) override {
    held_.push_back({std::string(text), std::string(title), kind});
  }
  // Only an enter asks, and the writes inside the cycle enter none.
  bool askRetry(std::string_view, std::string_view) override { return false; }
  void showHeld() const {
    for (const Report& r : held_) reporterOrSilent(outer_).show(r.text, r.title, r.kind);
  }
  Reporter* outer() const { return outer_; }

 private:
  struct Report {
    std::string text;
    std::string title;
    ReportKind kind;
  };
  Reporter* outer_;
  std::vector<Report> held_;
};

}  // namespace

int RecordEngine::writBoth(int first, int firstClass, int second, int secondClass) {
  if (locks(kOpWrit, kEnterCycle) != 0) return 2;
  HeldReports held(options_.reporter);
  options_.reporter = &held;
  lock_.pairWrite = CycleState::PairWrite::kShared;
  int result = writ(first, firstClass);
  if (result == 0) result = writ(second, secondClass);
  lock_.pairWrite = CycleState::PairWrite::kNone;
  database_.dropHeldRecords();
  options_.reporter = held.outer();
  const int cause = session.resultCode;
  const int op = session.opCode;
  const int left = locks(kOpWrit, kLeaveCycle);
  held.showHeld();
  if (left != 0) return 2;
  session.resultCode = cause;
  session.opCode = op;
  return result;
}

}  // namespace engine
