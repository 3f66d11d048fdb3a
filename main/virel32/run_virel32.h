// The main program virel32: start-up, the open sequence, the main loop and
// the exit sequence, as one state machine over the stages of stages.h.
#pragma once

#include <string>

#include "main/virel32/main_program.h"

namespace virel32 {

// The whole program on this process's engine, user connection and settings
// records, in the working folder. Returns the exit code: 0, or 1 when the
// kit or the resources cannot be started.
int RunMainProgram(const std::string& programPath);

// The same on a program state the caller holds (tests: an engine whose work
// folder is a scratch folder).
int RunMainProgram(MainProgram& p);

}  // namespace virel32
