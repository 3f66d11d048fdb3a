// Opening and closing a connection to a period database.
#include <cstdio>

#include "platform/os/clock.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "shared/dates/database_name.h"
#include "shared/engine/data_record.h"
#include "shared/engine/error_texts.h"
#include "shared/engine/record_engine.h"
#include "shared/text/field.h"

namespace engine {

namespace {

// Ten bytes, the width to which defin pads openedName_.
const std::string kEmptyCacheName = "**" + std::string(8, ' ');

// Both names with every byte ORed with 0x20, so that letter case does not matter.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  // Blanks count towards the length, so the header's name must come back in the ten-byte width of
  // openedName_.
  if (a.size() != b.size()) return false;
  // 'V' (0x56) and 'v' (0x76) both become 0x76; digits, '.' and '-' already have the bit set and
  // stay as they are.
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((static_cast<unsigned char>(a[i]) | 0x20) != (static_cast<unsigned char>(b[i]) | 0x20)) return false;
  return true;
}

}  // namespace

// Changes only the header in memory. Call it between an enter and its leave: the leave writes the
// header to the file, while the next enter reads the file's header over it.
void RecordEngine::setContributionRows(int health, int social, int pension, int socialExpenses) {
  header_.put(hdr::healthContributionRow, health);
  header_.put(hdr::socialContributionRow, social);
  header_.put(hdr::pensionContributionRow, pension);
  header_.put(hdr::socialExpensesRow, socialExpenses);
}

RecordEngine& processEngine() {
  static RecordEngine engine;
  return engine;
}

// Matches the six-byte padded form that defin stores, in all capitals or all small letters; a
// mixed "Kelv" is not recognised.
bool RecordEngine::isRepairProgram() const { return session.ProgramId == "KELV  " || session.ProgramId == "kelv  "; }

// For these programs defin switches lockFilesEnabled off before its leave, so the lock file stays
// held until endP switches it on again.
bool RecordEngine::holdsLockForConnection() const {
  return isRepairProgram() || session.ProgramId == "BRAV  " || session.ProgramId == "brav  ";
}

// Once defin has set openedName_, a later change of session.databaseName no longer moves the path.
std::string RecordEngine::databasePath() const {
  return databasePathOf(openedName_.empty() ? session.databaseName : openedName_);
}

std::string RecordEngine::databasePathOf(std::string_view databaseName) const {
  const std::string name = os::trimmedName(databaseName);
  return workFolder_.empty() ? name : os::joinPath(workFolder_, name);
}

// Makes the engine forget what it kept of an earlier database. The block numbers are negative
// because file records count from 1, so neither can equal a real one.
void RecordEngine::resetCaches() {
  cachedBlock_ = -9876;
  cachedName_ = kEmptyCacheName;
  previousBlock_ = -99;
  readFName_ = kEmptyCacheName;
  readFRestart_ = true;
  scanName_ = kEmptyCacheName;
  scanRestart_ = true;
  pickListName_ = kEmptyCacheName;
  heldPage_ = 9;
  Block& filter = classArea_[0];
  codec::putInt16(filter, 0, 0);
  codec::putInt16(filter, 2, 0);
  codec::putText(filter, 4, 32, "**");
}

// Returns 0 with the connection open, or 1. The header is checked, repaired if needed and given
// this user's slot within one lock cycle, so other programs see either none of it or all of it.
int RecordEngine::defin(const OpenOptions& options) {
  session.opCode = kOpDefin;
  session.lockFilesEnabled = true;
  // Must precede the new options: endP still needs the old connection's userSlot and userRow in
  // the session.
  if (database_.isOpen()) endP();
  // The record locks of an earlier database that its close could not drop
  // end with their holder file: they are leftovers there from now on.
  closeLockHolders(false);
  // Set once more because the cycle in endP leaves opCode at kOpEndP.
  session.opCode = kOpDefin;
  session.lockFilesEnabled = true;
  session.databaseName = options.databaseName;
  session.userSlot = options.userSlot;
  session.ProgramId = text::padRight(options.programId, 6);
  reporter_ = options.reporter;
  if (options.slotTakenAfresh) slotTakenAfresh_ = true;

  openedName_ = text::padRight(session.databaseName, 10);
  session.lockFileName = dates::LockFileName(openedName_);
  const std::string path = databasePath();
  // A missing file gives 1 without a message, unlike an open that fails.
  if (!os::fileExists(path)) return 1;
  const int opened = database_.open(path, kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  if (opened != os::kIoOk) {
    session.resultCode = opened;
    reportPendingCause(path);
    return 1;
  }
  // A failed enter has already reported its cause and holds no lock, so only the database is
  // closed here.
  if (locks(kOpDefin, kEnterCycle) != 0) {
    database_.close(os::CloseMode::Keep);
    return 1;
  }

  std::uint64_t fileBytes = 0;
  database_.file().size(fileBytes);
  layout_ = readLayout(header_, static_cast<std::int64_t>(fileBytes));
  bool accepted = layout_.valid;
  // The repair program needs just a valid layout, so it can open a file whose sum, name, version
  // or counters are wrong. For the others a version of 85 passes, while 69 and 90 are refused.
  if (accepted && !isRepairProgram()) {
    const int version = header_.get(hdr::BaseVer);
    accepted = header_.sumMatches() && sameNameIgnoringCase(header_.get(hdr::dbName), openedName_) && version >= 70 &&
               version <= 89 && countersInRange(header_, layout_);
  }
  if (!accepted) {
    // Leave first, so that nobody waits for the lock while the message is read.
    layout_ = DbLayout{};
    // With layout_ cleared, the leave does not keep the lock file for a next cycle; the header is
    // still as the enter read it, so nothing is written.
    locks(kOpDefin, kLeaveCycle);
    database_.close(os::CloseMode::Keep);
    session.resultCode = kNotThisFormat;
    reportPendingCause();
    return 1;
  }

  if (isRepairProgram()) {
    repairPending_ = false;  // it rebuilds every structure itself
  } else if (repairPending_) {
    // The enter could not do this repair itself, as it needs a valid layout_, which exists only
    // from here on.
    const int repaired = repairKilledCycle();
    if (repaired != os::kIoOk) {
      // Takes the place of the leave, which would write the header back after a repair that
      // stopped part-way.
      abandonLockAfterFailedRepair();
      lastLockMode_ = 0;
      database_.close(os::CloseMode::Keep);
      layout_ = DbLayout{};
      session.resultCode = repaired;
      reportPendingCause();
      return 1;
    }
  }

  const int s = session.userSlot;
  if (isRepairProgram()) {
    header_.put(hdr::SlotState, s, 1);
    header_.put(hdr::usersOnLine, header_.get(hdr::usersOnLine) + 1);
  } else {
    if (header_.get(hdr::SlotState, s) == 2) header_.put(hdr::StateWord, kStateWritten);
    // A slot already in use is not counted twice: with 3 users on line, a slot at 0 makes it 4, a
    // slot at 1 leaves it 3.
    if (s >= 1 && s <= kUserSlots && header_.get(hdr::SlotState, s) == 0) {
      header_.put(hdr::SlotState, s, 1);
      header_.put(hdr::usersOnLine, header_.get(hdr::usersOnLine) + 1);
    }
  }
  header_.put(hdr::lastOpenerSlot, s);
  const bool droppingLocks = slotTakenAfresh_;
  if (droppingLocks) dropGoneRecordLocks(s);

  // Six key words give 11.
  session.keyWordsEnd = 2 * header_.get(hdr::SecKeys) - 1;
  session.dataRecordBase = layout_.rdOffset;
  session.R_Offset = session.A_Sector = session.entryIndex = session.attemptCounter = 0;
  session.currKey = session.resultCode = session.keyScanValid = session.keyNameCount = 0;
  session.scanStart = session.scanBackward = 0;
  // Rows lie one after another from slot 1 at byte 0, two bytes a word. The session keeps this
  // copy until endP writes it back.
  if (s >= 1 && s <= kUserSlots) {
    for (int w = 0; w < kUserRowWords; ++w)
      session.userRow[static_cast<std::size_t>(w)] =
          getInt16(userTable_, static_cast<std::size_t>(((s - 1) * kUserRowWords + w) * 2));
  }
  for (int c = 1; c <= 20; ++c)
    session.classCurrentKey[static_cast<std::size_t>(c)] = header_.get(hdr::classFirstKey, c);

  resetCaches();
  // The order matters: the period may fall back on today's month, and the data version set last
  // replaces the one FormatPeriodText carries over.
  FormatTodayDate();
  FormatPeriodText();
  SetVersionAndCurrency();
  // The program that holds the lock file until its close works alone: its
  // reads may come from windows of the file read once.
  if (holdsLockForConnection()) {
    // Must come before the leave below, which then writes the header but does not release the lock
    // file.
    session.lockFilesEnabled = false;
    database_.useReadWindows(true);
  }
  session.opCode = 0;
  // The slot and user count changed above reach the file only with this leave.
  if (locks(kOpDefin, kLeaveCycle) != 0) return 1;
  // Cleared only after the leave has succeeded; until then a repeated defin drops the old record
  // locks again.
  if (droppingLocks) slotTakenAfresh_ = false;
  return 0;
}

// Undoes the registration made by defin. The enter re-reads the header and user table, so changes
// other users made meanwhile are kept. If the enter, the write or the leave fails, it returns 1
// with the database still open.
int RecordEngine::endP() {
  database_.useReadWindows(false);
  if (locks(kOpEndP, kEnterCycle) != 0) return 1;
  const int s = session.userSlot;
  // Only a registered slot was counted among the users on line.
  if (header_.get(hdr::SlotState, s) != 0) header_.put(hdr::usersOnLine, header_.get(hdr::usersOnLine) - 1);
  // Comes after the test above, which needs the old state to decide whether to lower the count.
  header_.put(hdr::SlotState, s, 0);
  // The record locks this program still holds end with its connection; the
  // holder file goes when no other program has it open.
  dropOwnRecordLocks();
  closeLockHolders(true);
  // Replaces this slot's row only; the other rows go back as the enter has just read them.
  if (s >= 1 && s <= kUserSlots) {
    for (int w = 0; w < kUserRowWords; ++w)
      putInt16(userTable_, static_cast<std::size_t>(((s - 1) * kUserRowWords + w) * 2),
               session.userRow[static_cast<std::size_t>(w)]);
  }
  // The leave writes only the header, so the user table has to be written here, in one piece with
  // record 1.
  std::array<std::uint8_t, kBlockSize + kUserTableSize> both{};
  std::copy(header_.bytes.begin(), header_.bytes.end(), both.begin());
  std::copy(userTable_.begin(), userTable_.end(), both.begin() + kBlockSize);
  const int written = database_.write(1, both.data(), both.size());
  // Lets the leave release a lock held for the whole connection. Set before the enter, it would
  // make the enter take a lock file that is already held.
  session.lockFilesEnabled = true;
  if (written != os::kIoOk) {
    locks(kOpEndP, kLeaveCycle);
    // Set after the leave, because a failing leave puts its own code in resultCode.
    session.resultCode = written;
    session.opCode = kOpEndP;
    reportPendingCause();
    return 1;
  }
  if (locks(kOpEndP, kLeaveCycle) != 0) return 1;
  // The leave writes the header through database_, so the close has to follow it.
  const int closed = database_.close(os::CloseMode::Keep);
  // Otherwise the next enter would compare another database's header with this layout and refuse
  // it.
  layout_ = DbLayout{};
  if (closed != os::kIoOk) {
    session.resultCode = closed;
    session.opCode = kOpEndP;
    reportPendingCause();
    return 1;
  }
  return 0;
}

// Works without a locks cycle: it opens the system lock file and then the database, both denying
// others access, and returns 1 if either cannot be opened. It reads into header_, replacing the
// header the engine had there.
int RecordEngine::markDatabaseClosed(std::string_view systemLockFile) {
  const std::string systemName = os::trimmedName(systemLockFile);
  const std::string systemPath = workFolder_.empty() ? systemName : os::joinPath(workFolder_, systemName);
  os::ShareFile systemLock;
  if (systemLock.open(systemPath, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse) != os::kIoOk)
    return 1;
  const std::string name = os::trimmedName(session.databaseName);
  os::RecordFile database;
  if (database.open(workFolder_.empty() ? name : os::joinPath(workFolder_, name), kBlockSize, os::OpenStatus::Old,
                    os::Sharing::DenyReadWrite) != os::kIoOk) {
    systemLock.close(os::CloseMode::Keep);
    return 1;
  }
  bool ok = database.read(1, header_.bytes.data(), kBlockSize) == os::kIoOk;
  if (ok) {
    header_.put(hdr::StateWord, kStateOk);
    ok = database.write(1, header_.bytes.data(), kBlockSize) == os::kIoOk;
  }
  // The close stands left of && so that it runs even when ok is already false.
  ok = database.close(os::CloseMode::Keep) == os::kIoOk && ok;
  ok = systemLock.close(os::CloseMode::Keep) == os::kIoOk && ok;
  return ok ? 0 : 1;
}

// With no database open there is nothing to flush, which counts as success. A failure carries the
// flush status and the current opCode.
Status RecordEngine::CommitDatabase() {
  if (!database_.isOpen()) return Status::Done();
  const int flushed = database_.flush();
  return flushed == os::kIoOk ? Status::Done() : Status::Failed(flushed, session.opCode);
}

void RecordEngine::FormatTodayDate() {
  const os::LocalTime t = os::now();
  int year = t.year;
  // A clock year of 1985 becomes 2005.
  if (year < 1990) year += 20;
  session.todayYear = year;
  session.todayYear2 = year % 100;
  session.todayMonth = t.month;
  session.todayDay = t.day;
  char text[32];
  // The remainders limit the digits, so the text is always ten bytes and the stamp below eight;
  // with the year first, stamps sort in order of time.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day % 100, t.month % 100, year % 10000);
  session.todayText = text::padRight(text, 10);
  std::snprintf(text, sizeof text, "%04d%02d%02d", year % 10000, t.month % 100, t.day % 100);
  session.todayStamp = text::padRight(text, 8);
}

void RecordEngine::FormatPeriodText() {
  // A header whose name does not read leaves the connection in today's month.
  const int dataVersion = session.period.dataVersion();
  // The assignment replaces the whole period, so its data version is saved before and put back
  // after.
  session.period = dates::Period::FromDatabaseName(header_.get(hdr::dbName))
                       .value_or(dates::Period::OfMonthYear2(session.todayMonth, session.todayYear2));
  session.period.setDataVersion(dataVersion);
}

void RecordEngine::SetVersionAndCurrency() {
  // Version 85 gives major 8 and minor 5.
  const int version = header_.get(hdr::BaseVer);
  session.formatMajor = version / 10;
  session.formatMinor = version % 10;
  session.period.setDataVersion(header_.get(hdr::Project));
}

}  // namespace engine
