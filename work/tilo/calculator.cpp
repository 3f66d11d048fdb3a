/*
 * Keeps at most one calculator of this run alive, through the process value in the form that start
 * and end both check.
 */
#include "work/tilo/calculator.h"

#include "platform/os/process.h"

namespace tilo {

void StartCalculator(SalaryFormation& form) {
  if (form.calculator == kCalculatorNotStarted || !os::isRunning(form.calculator))
    form.calculator = os::startProgram(form.calculatorProgram, {});
}

void EndCalculator(SalaryFormation& form) {
  if (form.calculator > 0 && os::isRunning(form.calculator)) os::terminateChild(form.calculator);
}

}  // namespace tilo
