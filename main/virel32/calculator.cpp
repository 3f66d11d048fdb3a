#include "main/virel32/calculator.h"

#include "platform/os/process.h"

namespace virel32 {

namespace {

int startOnce() { return os::startProgram(kCalculatorProgram, {}); }

}  // namespace

void StartCalculator(MainProgram& p) {
  if (!p.calculator) p.calculator = startOnce();
  // A start that failed, or a calculator the user has closed, is started
  // (once more); one that still runs is left alone. No message either way.
  if (*p.calculator < 0 || !os::isRunning(*p.calculator)) p.calculator = startOnce();
}

void EndCalculator(MainProgram& p) {
  if (p.calculator && *p.calculator > 0 && os::isRunning(*p.calculator)) os::terminateChild(*p.calculator);
}

}  // namespace virel32
