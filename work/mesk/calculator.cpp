/*
 * Starts and ends the one calculator process whose number the entry keeps.
 */
#include "work/mesk/calculator.h"

#include "platform/os/process.h"

namespace mesk {

void StartCalculator(InsuranceEntry& entry) {
  if (entry.calculator == kCalculatorNotStarted || !os::isRunning(entry.calculator))
    entry.calculator = os::startProgram(entry.calculatorProgram, {});
}

void EndCalculator(InsuranceEntry& entry) {
  // A calculator that has already ended is left alone.
  if (entry.calculator > 0 && os::isRunning(entry.calculator)) os::terminateChild(entry.calculator);
}

}  // namespace mesk
