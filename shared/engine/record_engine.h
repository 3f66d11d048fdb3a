// The record engine of the period database: one object per process holding
// the connection (DbSession), the header image, the user table image, the
// current record, the work areas of each record class and the caches.
//
// Operations return small status numbers and never throw: 0 success, 1 a
// missing record or a refused request, 2 an input/output or lock failure; the
// cause stays in session.resultCode until ReportDbError shows and clears it.
// Every change of the file happens inside one global lock cycle (Locks).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/cycle_lock.h"
#include "platform/os/share_file.h"
#include "shared/engine/byte_image.h"
#include "shared/engine/db_layout.h"
#include "shared/engine/db_session.h"
#include "shared/engine/period_header.h"

namespace engine {

inline constexpr int kClassAreas = 3;  // area 0 (filter, extra argument), classes 1 and 2
inline constexpr int kLockAttempts = 16000;

class RecordEngine {
 public:
  RecordEngine() { resetCaches(); }
  RecordEngine(const RecordEngine&) = delete;
  RecordEngine& operator=(const RecordEngine&) = delete;

  DbSession session;
  PeriodHeader header;                          // record 1 as of the last lock cycle
  std::array<std::uint8_t, kUserTableSize> userTable{};  // as read by the opening and closing lock cycles
  Block currentRecord{};
  std::array<Block, kClassAreas> classArea{};
  // The database name the record pick lists filled their memory for. Every
  // open resets it with the other remembered names, so that the lists forget
  // their rows once a database has been opened again.
  std::string pickListName = "**        ";
  // When set, the strange-record lines of ReadK are collected here instead
  // of being shown one box each (the repair program sums them up).
  std::vector<std::string>* strangeRecords = nullptr;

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
  std::string lockFilePath() const;

  // Opening and closing.
  int Defin();
  int EndP();
  int MarkDatabaseClosed(std::string_view systemLockFile);
  int CommitDatabase();
  void FormatTodayDate();
  void FormatPeriodText();
  void SetVersionAndCurrency();

  // Global lock: mode 0 leaves, any other mode enters.
  int Locks(int op, int mode);
  // Inside a lock cycle, before the first of several transfers that change
  // the file's structures together: a holder killed from here to the leave
  // leaves a mark, and the next lock holder repairs the file. Returns an
  // os::IoStatus.
  int MarkStructuralChange();
  int AskRetryOnDiskError(std::string_view label);

  // Reading.
  int Adres(int n);
  int ReadK(int n);
  int ReadF(int& direction);
  void KeepClassRecord(int k);

  // Writing and deleting.
  int Writ(int n, int c);
  int Delete(int n);
  int SetPoi(int k, int n, int on);

  // Record-number reservation.
  int NextK(int from, int to, int direction);
  int BusyK(int n);
  void FreeK(int n);

  // Key search.
  int NextByKeys(int k1, int k2, int k3, int mode);
  std::string ReadKeyName(int k);

  // Record locks.
  int LockR(int n, int mode);

  // Error reporting.
  void ReportDbError();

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
  int enterLock();
  int leaveLock();
  void releaseLockFile();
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
  bool recallCycleBlock(int block, const std::string& name);
  void keepCycleBlock(int block, const std::string& name);

  std::string workFolder_;
  int lockAttempts_ = kLockAttempts;
  std::chrono::microseconds lockPause_{1000};
  os::RecordFile database_;
  os::CycleLockFile lockFile_;
  std::string openedName_;  // databaseName as used by the open
  DbLayout layout_;
  int lastLockMode_ = 0;

  // Address-block cache.
  int cachedBlock_ = -9876;
  std::string cachedName_;
  // Address blocks as read or written inside lock cycles, by block number g.
  // They stay true to the file while this slot's addressCacheValid flag stays
  // 1, because every writer of an address block clears the flag in its cycle.
  std::vector<Block> cycleBlocks_;
  std::vector<std::uint8_t> cycleBlockHeld_;
  std::string cycleName_;

  // Set when an enter took over a leftover lock file; cleared by the repair.
  bool repairPending_ = false;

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
  std::vector<std::uint8_t> bitmapRun_;  // pages 0..p of one key value, for SetPoi
  Block combinedPage_{};
};

// The engine of this process.
RecordEngine& processEngine();

// Characters 1-6 and 8-9 of a database name followed by ".lck".
std::string lockFileNameFor(std::string_view databaseName);

}  // namespace engine
