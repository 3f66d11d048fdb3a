// The record engine of the period database: one object per open period
// holding the connection (DbSession), the header image, the user table image,
// the current record, the work areas of each record class and the caches, all
// private; callers reach them through the named calls below.
//
// Operations return a Status (status.h) and never throw: ok() success,
// refused() a missing record or a refused request, failed() an input/output
// or lock failure, with the cause that operation found and the operation
// ReportDbError(status) names. NextK gives its number with a status. A cause
// found outside the operations becomes a Status through failure(cause),
// which names the engine's current operation as its message does. Nothing
// else keeps a cause for later. Every change of the file happens inside one global lock cycle
// (Locks). What the engine has to tell the user goes through the Reporter its
// open was given.
//
// The engine's vocabulary: the routines keep their historical names, which
// also appear in its error texts. What each does:
//
//   Defin(options)  open the database the options name (OpenOptions): connect,
//                take the user slot in the header, read the user table, check
//                the layout
//   EndP         close it: give the user slot back, write the user row
//   Locks(op,m)  the global lock cycle (LockCycleMode): kEnterCycle takes the
//                lock file and re-reads the header, kLeaveCycle writes the
//                header back and releases the lock
//   Adres(n)     find the address entry of record number n: its data slot
//                (currentSlot(): 0 none, -1 reserved)
//   ReadK(n)     read record n into record(); refused when it does not exist
//   ReadKBoth    two ReadKs, in one transfer when the records lie side by side
//   ReadF(dir)   read the next stored record in file (slot) order, either way
//   KeepClassRecord(k)  copy record() into the work area of class k
//   Writ(n,c)    write the work area of class c as record n (new or changed),
//                its key bits with it; one lock cycle
//   WritBoth     two Writs in one lock cycle
//   Delete(n)    delete record n, moving the last slot into its place
//   SetPoi(k,n,on)  set or clear the bit of record n in key value k's bitmap
//   NextK(from,to,dir)  reserve the first free record number between from
//                and to (exclusive), upwards or downwards; number 0 none
//   BusyK(n)     reserve record number n when it is free; FreeK(n) gives a
//                reservation back
//   NextByKeys(k1,k2,k3,mode)  the next record whose key bits match the
//                three key values (the key scan; scanStart / scanBackward /
//                keyScanValid steer it)
//   ReadKeyName(k)  the name of key value k
//   LockR(n,mode)  the advisory record lock table in the header
//                (RecordLockMode): wait for the lock, try once, unlock, unlock
//                all of ours
//   ReadDirect / WriteDirect  the settings records of the application area
//   ReportDbError(status)  show a status's cause as the engine's message
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/cycle_lock.h"
#include "platform/os/holder_file.h"
#include "platform/os/share_file.h"
#include "shared/engine/byte_image.h"
#include "shared/engine/data_record.h"
#include "shared/engine/database_file.h"
#include "shared/engine/db_layout.h"
#include "shared/engine/db_session.h"
#include "shared/engine/period_header.h"
#include "shared/engine/reporter.h"
#include "shared/engine/slot_read_ahead.h"
#include "shared/engine/status.h"

namespace engine {

// The modes of Locks: leave or enter the global lock cycle.
enum LockCycleMode : int { kLeaveCycle = 0, kEnterCycle = 1 };
// The modes of LockR.
enum RecordLockMode : int {
  kUnlockAllRecords = -1,  // every record lock of this slot
  kUnlockRecord = 0,
  kWaitForRecord = 1,  // waits while another program holds the record
  kTryRecordOnce = 2,  // refused at once while another program holds it
};

inline constexpr int kClassAreas = 3;  // area 0 (filter, extra argument), classes 1 and 2
inline constexpr int kLockAttempts = 16000;

// Everything an open needs besides the folder (setWorkFolder).
struct OpenOptions {
  std::string databaseName;  // "vr4-MM.YY ", as the start arguments, the system lock file or the chooser gave it
  int userSlot = 0;          // 1..16, the slot the program holds (0: none)
  std::string programId;     // 6 characters: "Vr32  ", "TiLo  ", "KELV  "...
  // The user slot was taken with its slot file free: whoever held the slot
  // before has ended, and this open drops, in its own lock cycle, the record
  // locks of the slot whose programs have ended (an open that fails before
  // that leaves the drop to the next one). A lock of a program of the slot
  // that still runs stays.
  bool slotTakenAfresh = false;
  // Where the engine's messages and retry questions go; nullptr = nothing is
  // shown and every retry question is answered "No".
  Reporter* reporter = nullptr;
};

class RecordEngine {
 public:
  RecordEngine() { resetCaches(); }
  RecordEngine(const RecordEngine&) = delete;
  RecordEngine& operator=(const RecordEngine&) = delete;

  // Facts of the connection, as the last open was given them.
  const std::string& databaseName() const { return session.databaseName; }  // "vr4-MM.YY "
  int userSlot() const { return session.userSlot; }                         // 1..16
  const std::string& programId() const { return session.ProgramId; }        // 6 characters
  const std::string& lockFileName() const { return session.lockFileName; }
  // Today's date as the open read it: DD.MM.YYYY and YYYYMMDD.
  const std::string& todayText() const { return session.todayText; }
  const std::string& todayStamp() const { return session.todayStamp; }
  int todayYear() const { return session.todayYear; }
  int todayMonth() const { return session.todayMonth; }
  int todayDay() const { return session.todayDay; }
  // Words 0..19 of this connection's row in the user table, as the open and
  // the close write it.
  int userWord(int i) const { return session.userRow[static_cast<std::size_t>(i)]; }
  void setUserWord(int i, int v) { session.userRow[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v); }
  int todayYear2() const { return session.todayYear2; }
  // The file's layout as the open read it: the file record of data slot 0
  // and the version of the file format (the data's version is the period's).
  std::int32_t dataRecordBase() const { return session.dataRecordBase; }
  int formatMajor() const { return session.formatMajor; }
  int formatMinor() const { return session.formatMinor; }
  // The user table as the opening and closing lock cycles read it.
  const std::array<std::uint8_t, kUserTableSize>& userTable() const { return userTable_; }

  // An outcome (a failure unless told) with `cause`, found outside the
  // engine's operations, in the engine's current operation.
  Status failure(int cause, Status::Outcome outcome = Status::kFailed) const {
    return Status(outcome, cause, session.opCode);
  }

  // The header as of the last lock cycle, read-only. Inside a lock cycle
  // the named changes below alter the image that the leave writes back.
  const PeriodHeader& header() const { return header_; }
  void setStateWord(std::string_view state) { header_.put(hdr::StateWord, state); }
  void setFirmName(std::string_view masked) { header_.put(hdr::firmName, masked); }
  void setWorkDays(int days) { header_.put(hdr::workDays, days); }
  void setSlotState(int slot, int state) { header_.put(hdr::SlotState, slot, state); }
  void setUsersOnLine(int users) { header_.put(hdr::usersOnLine, users); }
  void setContributionRows(int health, int social, int pension, int socialExpenses);
  // Inside a lock cycle: every entry of the record-lock table whose program
  // has ended is freed; the entries of living programs stay.
  void dropGoneRecordLocks() { dropGoneRecordLocks(0); }
  void storeHeaderSum() { header_.storeSum(); }
  // The repair and next-month programs rebuild the header as a whole.
  void replaceHeader(const PeriodHeader& header) { header_ = header; }

  // Records. record(): the record the last ReadK, ReadF or NextByKeys found.
  // area(c): the work area of record class c (1, 2), which Writ writes and
  // the class reads fill; area 0 holds the filter and the extra argument.
  const Block& record() const { return currentRecord_; }
  Block& area(int c) { return classArea_[static_cast<std::size_t>(c)]; }
  const Block& area(int c) const { return classArea_[static_cast<std::size_t>(c)]; }

  // Scan controls. scanStart: one-shot start position of ReadF and the key
  // scan; scanBackward: direction of the key scan; keyScanValid 0 restarts
  // the key scan.
  void setScanStart(int position) { session.scanStart = position; }
  int scanStart() const { return session.scanStart; }
  void setScanBackward(int backward) { session.scanBackward = backward; }
  void setKeyScanValid(int valid) { session.keyScanValid = valid; }
  int keyScanValid() const { return session.keyScanValid; }
  // The current key of key class 1..32 (the key chooser's memory).
  int classCurrentKey(int keyClass) const { return session.classCurrentKey[static_cast<std::size_t>(keyClass)]; }
  void setClassCurrentKey(int keyClass, int key) { session.classCurrentKey[static_cast<std::size_t>(keyClass)] = key; }
  // The current record number, its data slot (0 none, -1 reserved) and the
  // record number of its address block.
  int currentNumber() const { return session.currKey; }
  int currentSlot() const { return session.R_Offset; }
  int currentAddressBlock() const { return session.A_Sector; }
  // Forgets the current record number and its address entry.
  void forgetCurrentNumber() { session.R_Offset = session.A_Sector = session.entryIndex = 0; }
  int keyNameCount() const { return session.keyNameCount; }
  std::int32_t currentFileRecord() const { return session.currentFileRecord; }

  // The database name the record pick lists filled their memory for. Every
  // open resets it with the other remembered names, so that the lists forget
  // their rows once a database has been opened again.
  const std::string& pickListName() const { return pickListName_; }
  void setPickListName(std::string name) { pickListName_ = std::move(name); }
  // When set, the strange-record lines of ReadK are collected here instead
  // of being shown one box each (the repair program sums them up).
  void collectStrangeRecords(std::vector<std::string>* lines) { strangeRecords_ = lines; }

  // The folder that holds the database and its lock file; empty = the
  // working directory.
  void setWorkFolder(std::string folder) { workFolder_ = std::move(folder); }
  const std::string& workFolder() const { return workFolder_; }
  // Attempts of a lock enter before the retry question, and the pause between
  // two attempts.
  void setLockRetry(int attempts, std::chrono::microseconds pause) {
    lockAttempts_ = attempts;
    lockPause_ = pause;
  }

  bool isOpen() const { return database_.isOpen(); }
  const DbLayout& layout() const { return layout_; }
  // The open database's month and currency (set by Defin).
  const dates::Period& period() const { return session.period; }
  std::string databasePath() const;
  // The path of the database `name` ("vr4-MM.YY ") in the work folder.
  std::string databasePathOf(std::string_view name) const;
  std::string lockFilePath() const;
  // The holder file of the record locks, beside the lock file.
  std::string lockHoldersPath() const;

  // Opening and closing. An engine still open is closed first.
  Status Defin(const OpenOptions& options) {
    beginOperation();
    return pendingStatus(defin(options));
  }
  Status EndP() {
    beginOperation();
    return pendingStatus(endP());
  }
  Status MarkDatabaseClosed(std::string_view systemLockFile) {
    beginOperation();
    return pendingStatus(markDatabaseClosed(systemLockFile));
  }
  // Forces the database file's buffers to disk; a failed sync is a failure
  // with its cause (nothing shown).
  Status CommitDatabase();
  void FormatTodayDate();
  void FormatPeriodText();
  void SetVersionAndCurrency();

  // Global lock: kLeaveCycle leaves, any other mode enters.
  Status Locks(int op, int mode) {
    beginOperation();
    return pendingStatus(locks(op, mode));
  }
  // Inside a lock cycle, before the first of several transfers that change
  // the file's structures together. The mark stays unless the change ends
  // complete: a holder killed from here on, or whose change failed part-way,
  // leaves it, and the next lock holder repairs the file. Returns an
  // os::IoStatus.
  int MarkStructuralChange();

  // Reading.
  Status Adres(int n) {
    beginOperation();
    return pendingStatus(adres(n));
  }
  Status ReadK(int n) {
    beginOperation();
    return pendingStatus(readK(n));
  }
  // ReadK(first) and, when it finds a record of class firstClass (of any
  // class when 0), ReadK(second): a person and his month record, which
  // usually lie side by side, in one transfer then. The status of the last
  // read made; currentNumber() tells which one it was.
  Status ReadKBoth(int first, int firstClass, int second) {
    beginOperation();
    return pendingStatus(readKBoth(first, firstClass, second));
  }
  Status ReadF(int& direction) {
    beginOperation();
    return pendingStatus(readF(direction));
  }
  void KeepClassRecord(int k);

  // Writing and deleting.
  Status Writ(int n, int c) {
    beginOperation();
    return pendingStatus(writ(n, c));
  }
  // Writ(first, firstClass) and then Writ(second, secondClass) in one lock
  // cycle; the second is not written when the first fails.
  Status WritBoth(int first, int firstClass, int second, int secondClass) {
    beginOperation();
    return pendingStatus(writBoth(first, firstClass, second, secondClass));
  }
  Status Delete(int n) {
    beginOperation();
    return pendingStatus(deleteRecord(n));
  }
  Status SetPoi(int k, int n, int on) {
    beginOperation();
    return pendingStatus(setPoi(k, n, on));
  }

  // Record-number reservation. NextK's number is 0 when none was reserved;
  // its status then carries the cause of a reservation that failed.
  struct Reservation {
    int number = 0;
    Status status;
  };
  Reservation NextK(int from, int to, int direction) {
    beginOperation();
    const int number = nextK(from, to, direction);
    return {number, pendingStatus(number != 0 ? 0 : 1)};
  }
  Status BusyK(int n) {
    beginOperation();
    return pendingStatus(busyK(n));
  }
  // Gives a reservation back; a failure is shown here (the number then stays
  // reserved until the main program clears reservations alone).
  void FreeK(int n);

  // Key search.
  Status NextByKeys(int k1, int k2, int k3, int mode) {
    beginOperation();
    return pendingStatus(nextByKeys(k1, k2, k3, mode));
  }
  std::string ReadKeyName(int k);

  // Record locks.
  Status LockR(int n, int mode) {
    beginOperation();
    return pendingStatus(lockR(n, mode));
  }
  // LockR(from, 0) then LockR(to, 2) in one lock cycle: our lock of `from`
  // freed (nothing when we hold none) and `to` tried once. A record lock
  // belongs to the program that took it (not to its user slot) and lasts
  // until it is unlocked, this program's locks are dropped (mode -1), the
  // connection is closed, or the program ends.
  Status MoveRecordLock(int from, int to) {
    beginOperation();
    return pendingStatus(moveRecordLock(from, to));
  }

  // Error reporting: the engine's message for the status's cause, naming its
  // operation; nothing when the cause is 0.
  void ReportDbError(const Status& status);
  // The same naming `programId` in place of the open's program (the sort
  // names itself).
  void ReportDbErrorAs(std::string_view programId, const Status& status);

  // Direct transfers of the application area (the settings records): `bytes`
  // from file record `record` on, continuing into the following records. Only
  // records between the engine's own blocks and the first data slot can be
  // reached. Return an os::IoStatus; nothing is shown.
  int ReadDirect(int record, std::span<std::uint8_t> bytes);
  int WriteDirect(int record, std::span<const std::uint8_t> bytes);

  // True when ProgramId names the check-and-repair program.
  bool isRepairProgram() const;
  // True for the repair and the next-month programs, which hold the lock file
  // for their whole connection.
  bool holdsLockForConnection() const;

 private:
  friend class BulkLoader;
  friend class EngineTestAccess;
  // The connection state.
  DbSession session;
  // The operations as the engine's own code calls them: the outcome 0, 1 or
  // 2 (NextK: the number), the cause left in session.resultCode and the
  // operation in session.opCode.
  int defin(const OpenOptions& options);
  int endP();
  int markDatabaseClosed(std::string_view systemLockFile);
  int locks(int op, int mode);
  int adres(int n);
  int readK(int n);
  int readKBoth(int first, int firstClass, int second);
  int readF(int& direction);
  int writ(int n, int c);
  // The stages of writ, inside its lock cycle.
  enum class WritPlace { kStored, kNew, kRefused, kForeign, kFailed };
  WritPlace findWritPlace(int n, int c, KeyWords& oldKeys);
  int readReplacedRecord(int slot);
  int storeWrittenRecord(int n, bool isNew, int slot);
  int moveKeyBits(int n, const KeyWords& oldKeys, const KeyWords& newKeys);
  int refuseWrit(int n, int c, bool foreign);
  int failWrit();
  int writBoth(int first, int firstClass, int second, int secondClass);
  int deleteRecord(int n);
  int setPoi(int k, int n, int on);
  int nextK(int from, int to, int direction);
  int busyK(int n);
  int changeAddressEntry(int entry);
  int nextByKeys(int k1, int k2, int k3, int mode);
  int lockR(int n, int mode);
  int moveRecordLock(int from, int to);
  // Inside an entered cycle: takes record n for this program and leaves the
  // cycle. 0 taken, 2 failed (said), kRecordHeldByOther: another program
  // holds it or the table is full, the cycle left and nothing said yet.
  static constexpr int kRecordHeldByOther = -1;
  int takeRecordLockAndLeave(int n);
  // Who holds entry i of the lock table, as the header image and the holder
  // file tell.
  enum class EntryHolder { kNone, kThisProgram, kLiving, kGone };
  EntryHolder entryHolder(int i);
  // Inside a lock cycle. Entry i freed (its byte let go when it is ours).
  void dropLockEntry(int i);
  void letGoOfLostEntries();
  void dropOwnRecordLocks();
  // The entries whose programs have ended, of `slot` only when it is not 0.
  void dropGoneRecordLocks(int slot);
  // The entries of record n that are ours or whose programs have ended are
  // freed; false when a living program other than this one holds n.
  bool releaseRecordLock(int n);
  int holdFreeEntry();
  int moveEntryInPlace(int from, int to);
  // True while this program holds the record lock of n.
  bool holdsRecordLock(int n) const {
    return n != 0 && std::find(heldRecord_.begin() + 1, heldRecord_.end(), n) != heldRecord_.end();
  }
  int openLockHolders();
  void closeLockHolders(bool removeWhenUnused);
  // Leaves the cycle and shows why the holder file failed; 2.
  int failRecordLocks(int status);
  void showLinkNotice(const std::string& path);
  int askRetryOnDiskError(std::string_view label);
  Reporter& reporter() const { return reporterOrSilent(reporter_); }
  // Every operation starts without a cause: its status carries what it found.
  void beginOperation() { session.resultCode = 0; }
  // The outcome with the cause and the operation the engine holds now.
  Status pendingStatus(int outcome) const {
    return Status(static_cast<Status::Outcome>(outcome), session.resultCode, session.opCode);
  }
  // Shows the cause the engine holds now and clears it; `file`, when given,
  // is the file the cause belongs to, named where its text names one.
  void reportPendingCause(std::string_view file = {});
  void reportCause(const Status& status, std::string_view file);
  int enterLock();
  int takeLockFile();
  int leaveLock();
  void releaseLockFile();
  // The marked change of this cycle has made all its transfers: the leave
  // may clear the mark.
  void finishStructuralChange();
  void pauseBetweenAttempts() const;
  int failLock(int status);
  void abandonLockAfterFailedRepair();
  // Brings the file back to its invariants after a cycle that was killed
  // part-way; inside a lock cycle. Returns an os::IoStatus.
  int repairKilledCycle();
  // Runs the repair when a check inside a cycle finds a state that only a
  // killed cycle leaves; true when the caller may look again.
  bool repairInconsistency();
  // True when `stored`, read from data slot `slot`, is a record whose own
  // address entry names that slot. Moves the current number to its number.
  bool holdsItsOwnRecord(int slot, const Block& stored);
  void resetCaches();
  int readBlock(int record, Block& block);
  int writeBlock(int record, const Block& block);
  int readDataSlot(int slot, Block& block);
  void clearAllCacheFlags();
  std::string payloadName(const Block& record, bool convert) const;
  void showRecordMessage(std::string_view title, std::string_view text);
  int loadCombinedPage(int page);
  int writeAddressBlock();
  void forgetAddressBlocks();
  void forgetBitmapPages();
  bool recallCycleBlock(int block, const std::string& name);
  void keepCycleBlock(int block, const std::string& name);

  PeriodHeader header_;                                   // record 1 as of the last lock cycle
  std::array<std::uint8_t, kUserTableSize> userTable_{};  // as read by the opening and closing lock cycles
  Block currentRecord_{};
  std::array<Block, kClassAreas> classArea_{};
  std::string pickListName_ = "**        ";
  std::vector<std::string>* strangeRecords_ = nullptr;

  std::string workFolder_;
  Reporter* reporter_ = nullptr;
  int lockAttempts_ = kLockAttempts;
  std::chrono::microseconds lockPause_{1000};
  DatabaseFile database_;
  os::CycleLockFile lockFile_;
  std::string openedName_;  // databaseName as used by the open
  DbLayout layout_;
  int lastLockMode_ = 0;

  // Address-block cache: the block in session.addressBlock, and the one it
  // last replaced, so that a walk that reads each person with his month
  // record, two numbers in two blocks, does not read both blocks every time.
  int cachedBlock_ = -9876;
  std::string cachedName_;
  int previousBlock_ = -99;
  std::string previousName_;
  Block previousAddressBlock_{};
  // Whether the last adres took its block from the cache rather than the file.
  bool addressFromCache_ = false;
  // Data slots read in order outside lock cycles.
  SlotReadAhead slotReadAhead_;
  // Address blocks as read or written inside lock cycles, by block number g.
  // They stay true to the file while this slot's addressCacheValid flag stays
  // 1, because every writer of an address block clears the flag in its cycle.
  std::vector<Block> cycleBlocks_;
  std::vector<std::uint8_t> cycleBlockHeld_;
  std::string cycleName_;

  // Set when an enter found the mark of a change left part-way; cleared by
  // the repair.
  bool repairPending_ = false;
  // Set while writBoth holds the cycle in which its two writes run, and once
  // its first write has read the slots beside its own.
  bool writCycleShared_ = false;
  bool pairSlotsHeld_ = false;
  // Set by the mark of this cycle's change until the change is complete.
  bool changeUnfinished_ = false;
  // Set by an open whose options say the slot was taken afresh; cleared by
  // the open that drops the slot's leftover record locks.
  bool slotTakenAfresh_ = false;

  // Record locks held by this program: it keeps byte i - 1 of the holder
  // file locked while it holds entry i of the header's lock table, and
  // heldRecord_[i] is the record it took there (0 none).
  os::HolderFile lockHolders_;
  std::array<int, kLockEntries + 1> heldRecord_{};

  // The header image as the last enter read it: a leave that finds it
  // unchanged has nothing to write.
  Block headerAtEnter_{};
  bool headerAtEnterHeld_ = false;

  // ReadF position.
  int readFPosition_ = 0;
  int readFDirection_ = 0;
  std::string readFName_;
  bool readFRestart_ = true;

  // Key scan.
  int scanKeys_[3] = {0, 0, 0};
  int scanMode_ = -1;
  std::string scanName_;
  int scanPosition_ = 0;
  bool scanRestart_ = true;
  int heldPage_ = 9;
  Block combinedPage_{};

  // Key bitmap pages as this connection's cycles read or wrote them, by page
  // of the bitmap region. They stay true to the file for as long as the lock
  // file's version is the one this connection left: every change of a bit
  // is marked in the lock file.
  std::vector<Block> bitmapPages_;
  std::vector<std::uint8_t> bitmapPageHeld_;
  std::vector<std::uint8_t> bitmapRun_;  // pages 0..p of one key value, for SetPoi
  os::CycleLockFile::Version versionAtLeave_{};
  bool versionKnown_ = false;
};

// One global lock cycle as a scope: the constructor enters (entered() tells
// whether it did; a failed enter has told the user already), leave() leaves
// and returns what Locks returned, and the destructor leaves a cycle that is
// still held.
class [[nodiscard]] LockCycle {
 public:
  LockCycle(RecordEngine& engine, int op) : engine_(engine), op_(op), entered_(engine.Locks(op, kEnterCycle).ok()) {}
  ~LockCycle() {
    if (entered_) engine_.Locks(op_, kLeaveCycle).ignore();
  }
  LockCycle(const LockCycle&) = delete;
  LockCycle& operator=(const LockCycle&) = delete;

  bool entered() const { return entered_; }
  Status leave() {
    entered_ = false;
    return engine_.Locks(op_, kLeaveCycle);
  }

 private:
  RecordEngine& engine_;
  int op_;
  bool entered_;
};

// The engine of this process.
RecordEngine& processEngine();

// ReportDbError for a cause found before any open (the system lock file, a
// chosen period): the engine's built-in texts, through the reporter the open
// will be given.
void ReportBeforeOpen(const OpenOptions& options, const Status& status);

}  // namespace engine
