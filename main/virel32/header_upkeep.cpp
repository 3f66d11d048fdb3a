#include "main/virel32/header_upkeep.h"

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/engine/address_block.h"

namespace virel32 {

namespace {

engine::Status reportIo(MainProgram& p, int status) {
  const engine::Status failure = p.engine.failure(engine::kDiskExchange + status);
  p.engine.ReportDbError(failure);
  return failure;
}

// The lock cycle was not entered or not left; the lock has told the user.
engine::Status lockFailed() { return engine::Status::Refused(0, kMainLockOp); }

// Every negative entry of the address blocks back to 0, through a unit of
// our own on the open database (the engine's unit serves its own reads).
int clearReservations(MainProgram& p) {
  const engine::PeriodHeader& h = p.engine.header();
  const int first = h.get(engine::hdr::atOffset);
  const int stride = h.get(engine::hdr::blockStride);
  const int end = h.get(engine::hdr::bitmapBase);
  if (stride <= 0 || first <= 0 || end < first) return os::kIoBadRecord;
  os::RecordFile file;
  int status = file.open(p.engine.databasePath(), engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  if (status != os::kIoOk) return status;
  const int blocks = (end - first) / stride;
  for (int k = 0; k < blocks && status == os::kIoOk; ++k) {
    const int record = first + k * stride;
    engine::Block block{};
    status = file.read(record, block.data(), block.size());
    if (status != os::kIoOk) break;
    bool changed = false;
    for (std::size_t i = 0; i < engine::kBlockSize / 2; ++i) {
      if (engine::getInt16(block, 2 * i) < 0) {
        engine::putInt16(block, 2 * i, 0);
        changed = true;
      }
    }
    if (changed) status = file.write(record, block.data(), block.size());
  }
  const int closed = file.close();
  return status != os::kIoOk ? status : closed;
}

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
    failed = clearReservations(p);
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
