/*
 * Starts one external program at most once at a time, deciding by its remembered process id.
 */
#include "platform/os/child_program.h"

#include "platform/os/process.h"

namespace os {

void ChildProgram::start() {
  if (!pid_ || !isRunning(*pid_)) pid_ = startProgram(program, {});
}

void ChildProgram::end() const {
  if (pid_ && isRunning(*pid_)) terminateChild(*pid_);
}

}  // namespace os
