/*
 * Starts the calculator only when form.calculator holds none that still runs, and terminates it at
 * the end only while it runs.
 */
#include "shared/person_form/calculator.h"

#include "platform/os/process.h"

namespace person_form {

void StartCalculator(PersonForm& form) {
  if (form.calculator == kCalculatorNotStarted || !os::isRunning(form.calculator))
    form.calculator = os::startProgram(form.calculatorProgram, {});
}

void EndCalculator(PersonForm& form) {
  if (form.calculator > 0 && os::isRunning(form.calculator)) os::terminateChild(form.calculator);
}

}  // namespace person_form
