// The exit sequence of the main program, run from a given step on (ExitStep
// in stages.h names the steps in their order).
#pragma once

#include "main/virel32/main_program.h"
#include "main/virel32/stages.h"

namespace virel32 {

// Returns the program's exit code: 0, or 1 when the run ended on a
// failure (MainProgram::exitCode).
int RunExitSequence(MainProgram& p, ExitStep fromStep);

}  // namespace virel32
