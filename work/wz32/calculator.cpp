/*
 * Both functions share the process number in `p.calculator` and ask whether it still runs before
 * replacing or terminating it.
 */
#include "work/wz32/calculator.h"

#include "platform/os/process.h"

namespace wz32 {

void StartCalculator(ReportsProgram& p) {
  if (p.calculator == kCalculatorNotStarted || !os::isRunning(p.calculator))
    p.calculator = os::startProgram(p.calculatorProgram, {});
}

void EndCalculator(ReportsProgram& p) {
  if (p.calculator > 0 && os::isRunning(p.calculator)) os::terminateChild(p.calculator);
}

}  // namespace wz32
