// The global database lock: an exclusive lock file beside the database,
// kept open between the cycles of a connection. The enter locks the file
// that has the lock file's name and re-reads the header (and, when a
// connection opens or closes, the user table); the leave writes the header
// back and unlocks, and the closing leave removes the file.
#include <algorithm>
#include <thread>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "shared/engine/error_texts.h"
#include "shared/engine/record_engine.h"
#include "shared/engine/reporter.h"

namespace engine {

using namespace cp1251::literals;

std::string RecordEngine::lockFilePath() const {
  return options_.workFolder.empty() ? os::trimmedName(session.lockFileName)
                                     : os::joinPath(options_.workFolder, os::trimmedName(session.lockFileName));
}

void RecordEngine::pauseBetweenAttempts() const {
  if (options_.lockPause.count() > 0) std::this_thread::sleep_for(options_.lockPause);
}

int RecordEngine::askRetryOnDiskError(std::string_view label) {
  std::string title(label.substr(0, std::min<std::size_t>(8, label.size())));
  title.resize(8, ' ');
  title += " ; Err. " + formatInt(session.resultCode, 4, 4);
  const std::string text = "Грешка при обмен с Диска."_cp.str() + "\r" + "Евентуално Блокирана Мрежа"_cp.str() + "\r" +
                           "или Сървера не отговаря."_cp.str() + "\r\r" + "ДА ОПИТАМ ЛИ ОЩЕ ВЕДНЪЖ ?"_cp.str();
  return reporter().askRetry(text, title) ? 1 : 2;
}

// Releases the lock file after a failed enter; the file stays open for the
// connection's next cycle. A mark in it stays: only the holder that repairs,
// or the one whose change it marks, may clear it.
void RecordEngine::releaseLockFile() {
  lock_.repairPending = false;
  if (lock_.file.held()) lock_.file.leave(true, false);
}

int RecordEngine::MarkStructuralChange() {
  // Without a lock file in this cycle there is nothing to mark.
  const int marked = lock_.file.held() ? lock_.file.mark() : os::kIoOk;
  if (marked == os::kIoOk) lock_.changeUnfinished = true;
  return marked;
}

void RecordEngine::finishStructuralChange() { lock_.changeUnfinished = false; }

// One attempt after another, without a pause for the first ones, until the
// lock file is held; the retry question after every options_.lockAttempts of them.
// 0, or 1 when the user gives up or the name is a link (shown).
int RecordEngine::takeLockFile() {
  const std::string path = lockFilePath();
  session.attemptCounter = -options_.lockAttempts;
  for (bool first = true;; first = false) {
    if (!first) pauseBetweenAttempts();
    if (++session.attemptCounter > 0) {
      if (askRetryOnDiskError("Locks   ") != 1) return failLock(0);
      session.attemptCounter = -options_.lockAttempts;
    }
    // The lock file stays open between the cycles of a connection: an enter
    // locks it again, once the path is seen to name it still. A mark in it
    // tells that a change was left part-way. A link in its place is never
    // followed nor waited for.
    bool marked = false;
    const int entered = lock_.file.tryEnter(path, os::SharedAccess::ofDatabase(databasePath()), marked);
    if (entered == os::kIoOk) {
      if (marked) lock_.repairPending = true;
      return 0;
    }
    if (entered == os::kIoIsLink) {
      showLinkNotice(path);
      return 1;
    }
    // A folder this account may not write, or a read-only disk: no retry
    // mends it, and the file is named with the reason.
    if (entered == os::kIoReadOnly || entered == os::kIoAccessDenied) {
      session.resultCode = entered;
      reportPendingCause(path);
      return 1;
    }
  }
}

void RecordEngine::showLinkNotice(const std::string& path) {
  reporter().show("Заключващият файл "_cp.str() + path + " е символна връзка."_cp.str() + "\r" +
                      "Не се използва. Повикайте специалист."_cp.str(),
                  "Locks", ReportKind::Notice);
}

int RecordEngine::failLock(int /*status*/) {
  session.resultCode = kDiskExchange;
  reportPendingCause();
  return 1;
}

// A failed enter holds nothing and needs no leave, so it leaves the same-mode
// diagnostic's state as it found it.
int RecordEngine::enterLock() {
  const int previousMode = lock_.mode;
  lock_.mode = 1;
  lock_.changeUnfinished = false;
  // A program that holds the lock file for its whole connection checks at
  // every enter that it still holds the file of that name.
  const bool lostName = !session.lockFilesEnabled && lock_.file.held() && !lock_.file.ownsName();
  if (lostName) lock_.file.leave(true, false);
  if (session.lockFilesEnabled || lostName) {
    if (takeLockFile() != 0) {
      lock_.mode = previousMode;
      return 1;
    }
  }
  // Whatever changed the file before this cycle, the header and the blocks
  // are read from it afresh; bitmap pages kept from our earlier cycles serve
  // only while no other holder has marked a change since our last leave.
  database_.dropReadWindows();
  const int opening = session.opCode == kOpDefin || session.opCode == kOpEndP;
  if (opening || !session.lockFilesEnabled || !lock_.versionAtLeave || !lock_.file.held() ||
      lock_.file.version() != *lock_.versionAtLeave)
    forgetBitmapPages();
  lock_.versionAtLeave.reset();
  int status;
  if (opening) {
    std::array<std::uint8_t, kBlockSize + kUserTableSize> both{};
    status = database_.read(1, both.data(), both.size());
    if (status == os::kIoOk) {
      std::copy_n(both.begin(), kBlockSize, header_.bytes.begin());
      std::copy(both.begin() + kBlockSize, both.end(), userTable_.begin());
    }
  } else {
    status = database_.read(1, header_.bytes.data(), kBlockSize);
  }
  if (status != os::kIoOk) {
    // Never keep the others out because our own read failed.
    if (session.lockFilesEnabled) releaseLockFile();
    lock_.mode = previousMode;
    lock_.headerAtEnter.reset();
    return failLock(status);
  }
  // A header damaged since the open is refused before anything is decided on
  // it, and nothing is written back. The repair program works on such files.
  if (layout_.valid && !isRepairProgram() &&
      (!sameStructure(readLayout(header_), layout_) || !countersInRange(header_, layout_))) {
    if (session.lockFilesEnabled) releaseLockFile();
    lock_.mode = previousMode;
    lock_.headerAtEnter.reset();
    session.resultCode = kNotThisFormat;
    reportPendingCause();
    return 1;
  }
  // A connection that opens or closes trusts no block of an earlier one.
  if (opening) {
    caches_.cycleBlocks.forget();
    caches_.cycleBlocks.name.clear();
  }
  lock_.headerAtEnter = header_.bytes;
  // What a killed cycle left is put right before anything is decided on it.
  // At the open the layout is known only once the header has been checked.
  if (lock_.repairPending && layout_.valid) {
    const int repaired = repairKilledCycle();
    if (repaired != os::kIoOk) {
      abandonLockAfterFailedRepair();
      lock_.mode = previousMode;
      return failLock(repaired);
    }
  }
  return 0;
}

// The lock file stays behind as a leftover, so that the next enter, ours or
// another user's, takes up the repair again.
void RecordEngine::abandonLockAfterFailedRepair() {
  lock_.file.abandon();
  lock_.headerAtEnter.reset();
  lock_.repairPending = false;
  lock_.changeUnfinished = false;
}

int RecordEngine::leaveLock() {
  lock_.mode = 0;
  // Nobody else has written the header since our enter read it, so an image
  // equal to what was read is already what the file holds.
  const bool unchanged = lock_.headerAtEnter && header_.bytes == *lock_.headerAtEnter;
  lock_.headerAtEnter.reset();
  const int written = unchanged ? os::kIoOk : database_.write(1, header_.bytes.data(), kBlockSize);
  // A change left part-way, a repair not done, or counters that did not
  // reach the file keep the mark for the next holder.
  const bool keepMark = lock_.repairPending || lock_.changeUnfinished || written != os::kIoOk;
  lock_.repairPending = false;
  lock_.changeUnfinished = false;
  int closed = os::kIoOk;
  // The closing cycle of a connection removes the lock file; the others
  // keep it open for the next cycle. A program that holds it for its whole
  // connection repairs at its own next enter.
  if (session.lockFilesEnabled && lock_.file.held())
    closed = lock_.file.leave(session.opCode != kOpEndP && layout_.valid, !keepMark);
  else if (lock_.file.held())
    lock_.repairPending = keepMark;
  if (session.lockFilesEnabled && written == os::kIoOk && closed == os::kIoOk && lock_.file.isOpen())
    lock_.versionAtLeave = lock_.file.version();
  else
    lock_.versionAtLeave.reset();
  if (written != os::kIoOk || closed != os::kIoOk) return failLock(written != os::kIoOk ? written : closed);
  return 0;
}

int RecordEngine::locks(int op, int mode) {
  // The writes of writBoth run inside the cycle it holds.
  if (lock_.pairWrite != CycleState::PairWrite::kNone && op == kOpWrit) {
    session.opCode = op;
    return 0;
  }
  if (mode == lock_.mode) {
    const std::string line =
        "ijklm =" + formatInt(mode, 2) + " ; lflg =" + formatInt(lock_.mode, 2) + " ; lfnc =" + formatInt(op, 3);
    reporter().show(line, "Locks Случка IJKLM"_cp, ReportKind::Notice);
  }
  session.opCode = op;
  return mode != kLeaveCycle ? enterLock() : leaveLock();
}

}  // namespace engine
