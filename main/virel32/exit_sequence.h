// The exit sequence of the main program, entered at step 1 normally; the
// failures of start-up and of the loop enter it at a later step:
//   1 the end sound, played to its end
//   2 the database closed (EndP)
//   3 the engine code still pending reported
//   4 the user slot file closed and deleted
//   5 the calculator ended when it is our own child and still runs
//   6 the main window closed
//   7 the updater started, after the update command
//   8 the end
#pragma once

#include "main/virel32/main_program.h"

namespace virel32 {

// Returns the program's exit code: 0, or 1 when the run ended on a
// failure (MainProgram::exitCode).
int RunExitSequence(MainProgram& p, int fromStep);

}  // namespace virel32
