// Record locks: the advisory lock table of the header, one global lock cycle
// per call.
#include <thread>

#include "platform/os/cp1251.h"
#include "shared/engine/record_engine.h"
#include "shared/engine/reporter.h"

namespace engine {

using namespace cp1251::literals;

namespace {
void showLine(Reporter& reporter, std::string_view line) {
  reportLines(reporter, 1, static_cast<int>(line.size()), line);
}
}  // namespace

void RecordEngine::clearRecordLocks() {
  for (int i = 1; i <= kLockEntries; ++i) {
    header_.put(hdr::lockRecord, i, 0);
    header_.put(hdr::lockOwner, i, 0);
  }
}

void RecordEngine::dropRecordLocksOf(int slot) {
  for (int i = 1; i <= kLockEntries; ++i) {
    if (header_.get(hdr::lockOwner, i) == slot) {
      header_.put(hdr::lockRecord, i, 0);
      header_.put(hdr::lockOwner, i, 0);
    }
  }
}

void RecordEngine::findLockEntry(int n, int& held, int& empty) const {
  held = empty = 0;
  for (int i = 1; i <= kLockEntries; ++i) {
    if (header_.get(hdr::lockRecord, i) == n) held = i;
    if (empty == 0 && header_.get(hdr::lockRecord, i) == 0) empty = i;
  }
}

int RecordEngine::takeRecordLockAndLeave(int n) {
  const int me = session.userSlot;
  int held = 0, empty = 0;
  findLockEntry(n, held, empty);
  if (held == 0 && empty > 0) {
    header_.put(hdr::lockRecord, empty, n);
    header_.put(hdr::lockOwner, empty, me);
    return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
  }
  if (held > 0 && header_.get(hdr::lockOwner, held) == me) {
    locks(kOpUser15, kLeaveCycle);
    showLine(reporter(), "Грешка 98 - LOCKR - Бил е заключен"_cp);
    return 2;
  }
  if (locks(kOpLockR, kLeaveCycle) != 0) return 2;
  return kRecordHeldByOther;
}

int RecordEngine::lockR(int n, int mode) {
  // The waiting of mode 1 grows by 7 ms per attempt; it has its own counter,
  // since the lock's attempt counter runs through negative values.
  int waits = 0;
  for (;;) {
    session.attemptCounter = 0;
    if (locks(kOpLockR, kEnterCycle) != 0) return 2;
    ++waits;
    const int me = session.userSlot;
    if (mode == kUnlockAllRecords) {
      dropRecordLocksOf(me);
      return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
    }
    if (!layout_.inKeyRange(n)) return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
    int held = 0, empty = 0;
    findLockEntry(n, held, empty);
    if (mode == kUnlockRecord) {
      if (held == 0) return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
      if (header_.get(hdr::lockOwner, held) == me) {
        header_.put(hdr::lockRecord, held, 0);
        header_.put(hdr::lockOwner, held, 0);
        return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
      }
      locks(kOpUser15, kLeaveCycle);
      showLine(reporter(), "Грешка 97 - LOCKR - Чужд за отключване"_cp);
      return 2;
    }
    if (const int taken = takeRecordLockAndLeave(n); taken != kRecordHeldByOther) return taken;
    if (mode != kWaitForRecord) {
      showLine(reporter(), " Записът временно не е достъпен."_cp);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(7 * waits + 1));
  }
}

// LockR(from, 0) and then LockR(to, 2), in one lock cycle: the table changes
// as the two calls change it, and the header is written once.
int RecordEngine::moveRecordLock(int from, int to) {
  session.attemptCounter = 0;
  if (locks(kOpLockR, kEnterCycle) != 0) return 2;
  const int me = session.userSlot;
  int held = 0, empty = 0;
  if (layout_.inKeyRange(from)) {
    findLockEntry(from, held, empty);
    if (held > 0 && header_.get(hdr::lockOwner, held) != me) {
      locks(kOpUser15, kLeaveCycle);
      showLine(reporter(), "Грешка 97 - LOCKR - Чужд за отключване"_cp);
      return 2;
    }
    if (held > 0) {
      header_.put(hdr::lockRecord, held, 0);
      header_.put(hdr::lockOwner, held, 0);
    }
  }
  if (!layout_.inKeyRange(to)) return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
  if (const int taken = takeRecordLockAndLeave(to); taken != kRecordHeldByOther) return taken;
  showLine(reporter(), " Записът временно не е достъпен."_cp);
  return 1;
}

}  // namespace engine
