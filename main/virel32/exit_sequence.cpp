#include "main/virel32/exit_sequence.h"

#include "main/virel32/update/updater_at_exit.h"
#include "platform/kit/kit.h"
#include "platform/os/file_name.h"

#include <utility>

namespace virel32 {

int RunExitSequence(MainProgram& p, int fromStep) {
  if (fromStep <= 1) kit::playSound(os::joinPath(p.programFolder, "v32end.wav"), true);
  // A connection that is closed already (a failed re-open) has nothing to
  // close.
  if (fromStep <= 2 && p.engine.isOpen()) p.engine.EndP().ignore();
  if (fromStep <= 3 && p.exitCause != 0) {
    p.exitCode = 1;
    p.engine.ReportDbError(p.engine.failure(std::exchange(p.exitCause, 0)));
  }
  if (fromStep <= 4) connections::ReleaseUserSlot(p.connection);
  if (fromStep <= 5) p.calculator.end();
  if (fromStep <= 6) kit::windowClose();
  if (fromStep <= 7 && p.pendingAction == kUpdate) RunUpdaterAtExit(p);
  return p.exitCode;
}

}  // namespace virel32
