/*
 * Shuts the program down as a ladder of guarded steps: the caller names the first one, and it and
 * the later ones run in order while earlier ones are skipped.
 */
#include "main/virel32/exit_sequence.h"

#include "main/virel32/update/updater_at_exit.h"
#include "platform/kit/kit.h"
#include "platform/os/file_name.h"

#include <utility>

namespace virel32 {

int RunExitSequence(MainProgram& p, ExitStep fromStep) {
  // Compares enumerator values, so ExitStep must list its steps in the order used below.
  const auto runs = [fromStep](ExitStep step) { return fromStep <= step; };
  if (runs(ExitStep::EndSound)) kit::playSound(os::joinPath(p.programFolder, "v32end.wav"), true);
  // A connection that is closed already (a failed re-open) has nothing to
  // close.
  if (runs(ExitStep::CloseDatabase) && p.engine.isOpen()) p.engine.EndP().ignore();
  if (runs(ExitStep::ReportCause) && p.exitCause != 0) {
    p.exitCode = 1;
    // The exchange zeroes exitCause, so a repeated run would not report it twice.
    p.engine.ReportDbError(p.engine.failure(std::exchange(p.exitCause, 0)));
  }
  if (runs(ExitStep::ReleaseUserSlot)) connections::ReleaseUserSlot(p.connection);
  if (runs(ExitStep::EndCalculator)) p.calculator.end();
  if (runs(ExitStep::CloseWindow)) kit::windowClose();
  if (runs(ExitStep::StartUpdater) && p.pendingAction == kUpdate) RunUpdaterAtExit(p);
  return p.exitCode;
}

}  // namespace virel32
