#include "main/virel32/header_upkeep.h"

#include "platform/os/io_status.h"

namespace virel32 {

namespace {

engine::Status reportIo(MainProgram& p, int status) {
  const engine::Status failure = p.engine.failure(engine::kDiskExchange + status);
  p.engine.ReportDbError(failure);
  return failure;
}

// The lock cycle was not entered or not left; the lock has told the user.
engine::Status lockFailed() { return engine::Status::Refused(0, kMainLockOp); }

}  // namespace

engine::Status RecountUsers(MainProgram& p) {
  engine::LockCycle cycle(p.engine, kMainLockOp);
  if (!cycle.entered()) return lockFailed();
  engine::RecordEngine& e = p.engine;
  const engine::PeriodHeader& h = e.header();
  int count = 0;
  int failed = os::kIoOk;
  for (int s = 1; s <= engine::kUserSlots; ++s) {
    if (h.get(engine::hdr::SlotState, s) == 0) continue;
    // Our own slot file we hold; any other is asked whether a living program
    // holds it (a file left by one that ended is deleted on the way).
    bool held = s == e.userSlot();
    if (!held) failed = connections::SlotFileHeld(p.engine, s, held);
    if (failed != os::kIoOk) break;
    ++count;
    if (!held) {
      if (h.get(engine::hdr::SlotState, s) == 2) e.setStateWord(engine::kStateWritten);
      e.setSlotState(s, 0);
      --count;
    }
  }
  if (failed == os::kIoOk) e.setUsersOnLine(count);
  const bool left = cycle.leave().ok();
  if (failed != os::kIoOk) return reportIo(p, failed);
  return left ? engine::Status::Done() : lockFailed();
}

engine::Status ClearLeftoversWhenAlone(MainProgram& p) {
  engine::LockCycle cycle(p.engine, kMainLockOp);
  if (!cycle.entered()) return lockFailed();
  int failed = os::kIoOk;
  if (p.engine.header().get(engine::hdr::usersOnLine) == 1) {
    failed = p.engine.ClearReservations();
    if (failed == os::kIoOk) p.engine.dropGoneRecordLocks();
  }
  const bool left = cycle.leave().ok();
  if (failed != os::kIoOk) return reportIo(p, failed);
  return left ? engine::Status::Done() : lockFailed();
}

engine::Status EndSingleUserState(MainProgram& p) {
  engine::LockCycle cycle(p.engine, kMainLockOp);
  if (!cycle.entered()) return lockFailed();
  p.engine.setStateWord(engine::kStateOk);
  return cycle.leave().ok() ? engine::Status::Done() : lockFailed();
}

}  // namespace virel32
