// Record locks: the advisory lock table of the header, one global lock cycle
// per call.
//
// An entry of the table (record number, user slot) belongs to the program
// that took it, not to its user slot: one user may run two programs at once,
// and a program may end without a word while its main program goes on, or
// its main program may end while it goes on. The program holds the entry's
// byte in the holder file beside the database (platform/os/holder_file.h)
// for as long as it holds the entry, so the kernel tells whether the entry's
// holder still lives. An entry whose byte nobody holds is a leftover of a
// program that has ended, and whoever meets it drops it; an entry of a living
// program is never dropped by another, whoever starts or ends. The table keeps
// its place and its pairs: a file written before reads as it did, its entries
// being leftovers.
//
// The byte is taken before the leave writes the entry, and let go before the
// leave writes the entry's end, so whoever finds an entry of a living program
// finds its byte held. A free entry whose byte is still held is passed over.
#include <thread>

#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/engine/record_engine.h"
#include "shared/engine/reporter.h"

namespace engine {

using namespace cp1251::literals;

namespace {

void showLine(Reporter& reporter, std::string_view line) {
  reportLines(reporter, 1, static_cast<int>(line.size()), line);
}

// The byte of the holder file that stands for entry i (1..20).
std::uint32_t entryByte(int i) { return static_cast<std::uint32_t>(i - 1); }

}  // namespace

std::string RecordEngine::lockHoldersPath() const {
  std::string path = lockFilePath();
  if (path.size() >= 3) path.replace(path.size() - 3, 3, "hld");
  return path;
}

int RecordEngine::openLockHolders() {
  if (recordLocks_.holders.isOpen()) return os::kIoOk;
  return recordLocks_.holders.open(lockHoldersPath(), os::SharedAccess::ofDatabase(databasePath()));
}

void RecordEngine::closeLockHolders(bool removeWhenUnused) {
  recordLocks_.holders.close(removeWhenUnused);
  recordLocks_.heldRecord.fill(0);
}

RecordEngine::EntryHolder RecordEngine::entryHolder(int i) {
  const int n = header_.get(hdr::lockRecord, i);
  if (n == 0) return EntryHolder::kNone;
  if (recordLocks_.heldRecord[static_cast<std::size_t>(i)] == n) return EntryHolder::kThisProgram;
  // A holder file that cannot be asked never makes a living holder gone.
  bool held = true;
  if (openLockHolders() != os::kIoOk || recordLocks_.holders.heldByOther(entryByte(i), held) != os::kIoOk)
    return EntryHolder::kLiving;
  return held ? EntryHolder::kLiving : EntryHolder::kGone;
}

void RecordEngine::dropLockEntry(int i) {
  int& held = recordLocks_.heldRecord[static_cast<std::size_t>(i)];
  if (held != 0) {
    recordLocks_.holders.release(entryByte(i));
    held = 0;
  }
  header_.put(hdr::lockRecord, i, 0);
  header_.put(hdr::lockOwner, i, 0);
}

// Entries this program took that the table names no longer (a rebuilt or
// cleared header): their bytes go.
void RecordEngine::letGoOfLostEntries() {
  for (int i = 1; i <= kLockEntries; ++i) {
    int& held = recordLocks_.heldRecord[static_cast<std::size_t>(i)];
    if (held != 0 && header_.get(hdr::lockRecord, i) != held) {
      recordLocks_.holders.release(entryByte(i));
      held = 0;
    }
  }
}

void RecordEngine::dropOwnRecordLocks() {
  letGoOfLostEntries();
  for (int i = 1; i <= kLockEntries; ++i)
    if (recordLocks_.heldRecord[static_cast<std::size_t>(i)] != 0) dropLockEntry(i);
}

void RecordEngine::dropGoneRecordLocks(int slot) {
  letGoOfLostEntries();
  for (int i = 1; i <= kLockEntries; ++i) {
    if (header_.get(hdr::lockRecord, i) == 0 || (slot != 0 && header_.get(hdr::lockOwner, i) != slot)) continue;
    if (entryHolder(i) == EntryHolder::kGone) dropLockEntry(i);
  }
}

bool RecordEngine::releaseRecordLock(int n) {
  bool ours = false, foreign = false;
  for (int i = 1; i <= kLockEntries; ++i) {
    if (header_.get(hdr::lockRecord, i) != n) continue;
    switch (entryHolder(i)) {
      case EntryHolder::kThisProgram: ours = true; [[fallthrough]];
      case EntryHolder::kGone: dropLockEntry(i); break;
      case EntryHolder::kLiving: foreign = true; break;
      case EntryHolder::kNone: break;
    }
  }
  return ours || !foreign;
}

// The lowest free entry whose byte this program could take; when there is
// none, the lowest entry whose holder has gone, dropped. 0: the table is full.
int RecordEngine::holdFreeEntry() {
  for (int i = 1; i <= kLockEntries; ++i)
    if (header_.get(hdr::lockRecord, i) == 0 && recordLocks_.holders.hold(entryByte(i)) == os::kIoOk) return i;
  for (int i = 1; i <= kLockEntries; ++i) {
    if (entryHolder(i) != EntryHolder::kGone || recordLocks_.holders.hold(entryByte(i)) != os::kIoOk) continue;
    dropLockEntry(i);
    return i;
  }
  return 0;
}

int RecordEngine::failRecordLocks(int status) {
  locks(kOpUser15, kLeaveCycle);
  if (status == os::kIoIsLink) {
    showLinkNotice(lockHoldersPath());
  } else {
    session.resultCode = status;
    session.opCode = kOpLockR;
    reportPendingCause();
  }
  return 2;
}

int RecordEngine::takeRecordLockAndLeave(int n) {
  if (const int opened = openLockHolders(); opened != os::kIoOk) return failRecordLocks(opened);
  bool busy = false;
  for (int i = 1; i <= kLockEntries; ++i) {
    if (header_.get(hdr::lockRecord, i) != n) continue;
    switch (entryHolder(i)) {
      case EntryHolder::kThisProgram:
        locks(kOpUser15, kLeaveCycle);
        showLine(reporter(), "Грешка 98 - LOCKR - Бил е заключен"_cp);
        return 2;
      case EntryHolder::kLiving: busy = true; break;
      case EntryHolder::kGone: dropLockEntry(i); break;
      case EntryHolder::kNone: break;
    }
  }
  const int e = busy ? 0 : holdFreeEntry();
  if (e == 0) return locks(kOpLockR, kLeaveCycle) == 0 ? kRecordHeldByOther : 2;
  header_.put(hdr::lockRecord, e, n);
  header_.put(hdr::lockOwner, e, session.userSlot);
  recordLocks_.heldRecord[static_cast<std::size_t>(e)] = n;
  if (locks(kOpLockR, kLeaveCycle) == 0) return 0;
  // The entry may not have reached the file: nobody is to find it held.
  recordLocks_.holders.release(entryByte(e));
  recordLocks_.heldRecord[static_cast<std::size_t>(e)] = 0;
  return 2;
}

int RecordEngine::lockR(int n, int mode) {
  // The waiting of mode 1 grows by 7 ms per attempt; it has its own counter,
  // since the lock's attempt counter runs through negative values.
  int waits = 0;
  for (;;) {
    session.attemptCounter = 0;
    if (locks(kOpLockR, kEnterCycle) != 0) return 2;
    ++waits;
    letGoOfLostEntries();
    if (mode == kUnlockAllRecords) {
      dropOwnRecordLocks();
      return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
    }
    if (!layout_.inKeyRange(n)) return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
    if (mode == kUnlockRecord) {
      if (releaseRecordLock(n)) return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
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

// The usual step of an editor from one person to the next: when the release
// of `from` and the take of `to` would put `to` into the entry `from` leaves
// (ours, the only one of `from`, no free entry before it, nobody's entry of
// `to`), `to` takes it in place and this program keeps the entry's byte.
// The entry, or 0 when the move takes the usual way.
int RecordEngine::moveEntryInPlace(int from, int to) {
  int own = 0, entriesOfFrom = 0;
  for (int i = 1; i <= kLockEntries; ++i) {
    const int n = header_.get(hdr::lockRecord, i);
    if (n == to) return 0;
    if (n == from) ++entriesOfFrom;
    if (own != 0) continue;
    if (n == 0) return 0;
    if (n == from && recordLocks_.heldRecord[static_cast<std::size_t>(i)] == from) own = i;
  }
  if (own == 0 || entriesOfFrom != 1) return 0;
  header_.put(hdr::lockRecord, own, to);
  header_.put(hdr::lockOwner, own, session.userSlot);
  recordLocks_.heldRecord[static_cast<std::size_t>(own)] = to;
  return own;
}

// LockR(from, 0) and then LockR(to, 2), in one lock cycle: the table changes
// as the two calls change it, and the header is written once.
int RecordEngine::moveRecordLock(int from, int to) {
  session.attemptCounter = 0;
  if (locks(kOpLockR, kEnterCycle) != 0) return 2;
  letGoOfLostEntries();
  if (const int own = layout_.inKeyRange(from) && layout_.inKeyRange(to) ? moveEntryInPlace(from, to) : 0; own != 0) {
    if (locks(kOpLockR, kLeaveCycle) == 0) return 0;
    // As after a failed take: nobody is to find `to` held by us.
    recordLocks_.holders.release(entryByte(own));
    recordLocks_.heldRecord[static_cast<std::size_t>(own)] = 0;
    return 2;
  }
  if (layout_.inKeyRange(from) && !releaseRecordLock(from)) {
    locks(kOpUser15, kLeaveCycle);
    showLine(reporter(), "Грешка 97 - LOCKR - Чужд за отключване"_cp);
    return 2;
  }
  if (!layout_.inKeyRange(to)) return locks(kOpLockR, kLeaveCycle) == 0 ? 0 : 2;
  if (const int taken = takeRecordLockAndLeave(to); taken != kRecordHeldByOther) return taken;
  showLine(reporter(), " Записът временно не е достъпен."_cp);
  return 1;
}

}  // namespace engine
