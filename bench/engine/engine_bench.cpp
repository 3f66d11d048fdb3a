// The record engine against a raw pread of one record and against SQLite
// doing the same keyed work on the same machine in the same run: a table with
// a primary key and an index on the key column, WAL, synchronous=OFF, one
// statement per operation. Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "bench/message_reporter.h"
#include "bench/ratio_reporter.h"
#include "platform/os/share_file.h"
#include "shared/engine/data_record.h"
#include "shared/engine/new_database.h"
#include "shared/engine/record_engine.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kKeyValues = 20;  // key word 1 of record n is 1 + n % 20
constexpr int kWalkKey = 7;     // 500 records carry it
constexpr int kNewRecords = 5000;
constexpr int kFirstNew = 20001;

struct World {
  std::string folder;
  engine::RecordEngine engine;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* walk = nullptr;
  int fd = -1;
  std::vector<int> randomNumbers;
  std::vector<long long> randomOffsets;
};

World& world() {
  static World w;
  return w;
}

[[noreturn]] void die(const char* what) { bench::Die("engine_bench", what); }

void prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt) {
  if (sqlite3_prepare_v2(db, sql, -1, stmt, nullptr) != SQLITE_OK) die(sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) die(sqlite3_errmsg(db));
}

void fillRecord(engine::Block& area, int n, int c) {
  area.fill(' ');
  engine::setRecordClass(area, c);
  engine::setRecordNumber(area, n);
  engine::setKeyWord(area, 1, 1 + n % kKeyValues);
  engine::setKeyWord(area, 6, 0x2020);
  engine::putText(area, engine::kPayloadOffset, 12, "person " + std::to_string(n));
}

// Record `n` inserted into the reference table, as the engine holds it
// (`blob` is the work area).
void sqliteInsert(World& w, engine::Block& blob, int n) {
  fillRecord(blob, n, 1);
  sqlite3_bind_int(w.insert, 1, n);
  sqlite3_bind_int(w.insert, 2, 1 + n % kKeyValues);
  sqlite3_bind_blob(w.insert, 3, blob.data() + 16, 496, SQLITE_STATIC);
  if (sqlite3_step(w.insert) != SQLITE_DONE) die("insert");
  sqlite3_reset(w.insert);
}

void setUp() {
  World& w = world();
  w.folder = bench::ScratchFolder("engine_bench", "zunta-bench");
  static bench_support::StderrReporter reporter(true, "unexpected message");
  engine::NewDatabase layout;
  layout.databaseName = "vr4-05.26";
  if (engine::createPeriodDatabase(w.folder + "/vr4-05.26", layout) != 0) die("create database");
  engine::RecordEngine& e = w.engine;
  e.setWorkFolder(w.folder);
  if (!e.Defin({.databaseName = "vr4-05.26 ", .userSlot = 1, .programId = "Vr32  ", .reporter = &reporter}).ok())
    die("Defin");

  std::mt19937 rng(7);
  std::vector<int> order(kRecords);
  for (int i = 0; i < kRecords; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  std::shuffle(order.begin(), order.end(), rng);
  for (int n : order) {
    fillRecord(e.area(1), n, 1);
    if (!e.Writ(n, 1).ok()) die("Writ");
  }

  if (sqlite3_open((w.folder + "/reference.sqlite").c_str(), &w.db) != SQLITE_OK) die("sqlite open");
  exec(w.db, "PRAGMA journal_mode=WAL");
  exec(w.db, "PRAGMA synchronous=OFF");
  exec(w.db, "CREATE TABLE records(n INTEGER PRIMARY KEY, k1 INTEGER, data BLOB)");
  exec(w.db, "CREATE INDEX records_k1 ON records(k1)");
  prepare(w.db, "INSERT INTO records(n, k1, data) VALUES(?, ?, ?)", &w.insert);
  exec(w.db, "BEGIN");
  engine::Block blob{};
  for (int n : order) sqliteInsert(w, blob, n);
  exec(w.db, "COMMIT");
  prepare(w.db, "SELECT k1, data FROM records WHERE n = ?", &w.select);
  prepare(w.db, "UPDATE records SET k1 = ?, data = ? WHERE n = ?", &w.update);
  prepare(w.db, "DELETE FROM records WHERE n = ?", &w.remove);
  prepare(w.db, "SELECT n, data FROM records WHERE k1 = ? ORDER BY n", &w.walk);

  w.fd = ::open((w.folder + "/vr4-05.26").c_str(), O_RDONLY | O_CLOEXEC);
  const int rdOffset = e.layout().rdOffset;
  for (int i = 0; i < 1 << 16; ++i) {
    w.randomNumbers.push_back(1 + static_cast<int>(rng() % kRecords));
    w.randomOffsets.push_back(static_cast<long long>(rdOffset + 1 + static_cast<int>(rng() % kRecords) - 1) * 512);
  }
}

void tearDown() {
  World& w = world();
  w.engine.EndP().ignore();
  for (sqlite3_stmt* s : {w.select, w.update, w.insert, w.remove, w.walk}) sqlite3_finalize(s);
  sqlite3_close(w.db);
  ::close(w.fd);
  std::filesystem::remove_all(w.folder);
}

// The benchmark library does not count iterations while the loop runs, so
// each benchmark walks the random keys with its own counter.
class RandomPick {
 public:
  std::size_t next() { return position_++ & 0xFFFF; }

 private:
  std::size_t position_ = 0;
};

void RawPread(benchmark::State& state) {
  World& w = world();
  RandomPick pick;
  char buffer[512];
  for (auto _ : state) {
    if (pread(w.fd, buffer, 512, w.randomOffsets[pick.next()]) != 512) die("pread");
    benchmark::DoNotOptimize(buffer);
  }
}

void EngineReadK(benchmark::State& state) {
  World& w = world();
  RandomPick pick;
  for (auto _ : state)
    if (!w.engine.ReadK(w.randomNumbers[pick.next()]).ok()) die("ReadK");
}

void SqliteRead(benchmark::State& state) {
  World& w = world();
  RandomPick pick;
  for (auto _ : state) {
    sqlite3_bind_int(w.select, 1, w.randomNumbers[pick.next()]);
    if (sqlite3_step(w.select) != SQLITE_ROW) die("select");
    benchmark::DoNotOptimize(sqlite3_column_blob(w.select, 1));
    sqlite3_reset(w.select);
  }
}

// One empty lock cycle: lock the lock file kept open, check that its name is
// still its own, re-read the header, unlock (an unchanged header is not
// written back). Every write pays it; shown to explain the write ratios.
void EngineLockCycle(benchmark::State& state) {
  World& w = world();
  for (auto _ : state)
    if (!w.engine.Locks(engine::kOpBusyK, engine::kEnterCycle).ok() ||
        !w.engine.Locks(engine::kOpBusyK, engine::kLeaveCycle).ok())
      die("Locks");
}

// The system calls that a Writ of a new record and a Delete make, in bare
// form on a copy of the database and a lock file of its own, without any of
// the engine's work: the floor under them, whatever the engine does.
class CallFloor {
 public:
  CallFloor() {
    World& w = world();
    const std::string database = w.folder + "/floor.db";
    std::filesystem::copy_file(w.folder + "/vr4-05.26", database, std::filesystem::copy_options::overwrite_existing);
    db_ = ::open(database.c_str(), O_RDWR | O_CLOEXEC);
    lockPath_ = w.folder + "/floor.lck";
    lock_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (db_ < 0 || lock_ < 0) die("call floor");
    const engine::DbLayout& l = w.engine.layout();
    addressBlock_ = offset(l.atOffset);
    bitmapPage_ = offset(l.bitmapBase);
    firstSlot_ = offset(l.dataSlotRecord(1));
    end_ = static_cast<off_t>(std::filesystem::file_size(database));
  }
  ~CallFloor() {
    ::close(db_);
    ::close(lock_);
  }
  void enter() {
    lockByte(F_WRLCK);
    struct stat named {};
    if (::lstat(lockPath_.c_str(), &named) != 0) die("call floor lstat");
    read(512, 0);
  }
  void mark() {
    const char byte = 'W';
    if (::pwrite(lock_, &byte, 1, length_++) != 1) die("call floor mark");
  }
  void leave() {
    write(512, 0);  // the header
    mark();         // its clear
    lockByte(F_UNLCK);
  }
  void read(std::size_t size, off_t at) {
    if (::pread(db_, buffer_, size, at) < 0) die("call floor read");
  }
  void write(std::size_t size, off_t at) {
    if (::pwrite(db_, buffer_, size, at) != static_cast<ssize_t>(size)) die("call floor write");
  }
  off_t slot(int i) const { return firstSlot_ + static_cast<off_t>(i % kRecords) * 512; }
  off_t end_ = 0, addressBlock_ = 0, bitmapPage_ = 0;

 private:
  static off_t offset(int record) { return static_cast<off_t>(record - 1) * 512; }
  void lockByte(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(os::kShareLockOffset);
    lock.l_len = 1;
    if (::fcntl(lock_, F_OFD_SETLK, &lock) != 0) die("call floor lock");
  }
  int db_ = -1, lock_ = -1;
  std::string lockPath_;
  off_t firstSlot_ = 0;
  off_t length_ = 0;
  char buffer_[1024] = {};
};

void WritNewCalls(benchmark::State& state) {
  CallFloor floor;
  off_t end = floor.end_;
  for (auto _ : state) {
    floor.enter();
    floor.read(512, end);  // the slot a new record takes: beyond the end
    floor.mark();
    floor.write(512, end);
    end += 512;
    floor.write(512, floor.addressBlock_);
    floor.write(492, floor.bitmapPage_ + 20);
    floor.leave();
  }
}

void DeleteCalls(benchmark::State& state) {
  CallFloor floor;
  int i = 0;
  for (auto _ : state) {
    floor.enter();
    floor.read(512, floor.slot(i));  // the record deleted
    floor.mark();
    floor.write(512, floor.addressBlock_);
    floor.write(492, floor.bitmapPage_ + 20);
    floor.read(1024, floor.slot(kRecords - 2));  // the last slot and the one before it
    floor.write(512, floor.slot(i));             // the last record into the gap
    floor.write(512, floor.addressBlock_ + 512);
    floor.leave();
    i += 7;
  }
}

void EngineWritExisting(benchmark::State& state) {
  World& w = world();
  RandomPick pick;
  for (auto _ : state) {
    const int n = w.randomNumbers[pick.next()];
    fillRecord(w.engine.area(1), n, 1);
    if (!w.engine.Writ(n, 1).ok()) die("Writ existing");
  }
}

void SqliteUpdate(benchmark::State& state) {
  World& w = world();
  RandomPick pick;
  engine::Block blob{};
  for (auto _ : state) {
    const int n = w.randomNumbers[pick.next()];
    fillRecord(blob, n, 1);
    sqlite3_bind_int(w.update, 1, 1 + n % kKeyValues);
    sqlite3_bind_blob(w.update, 2, blob.data() + 16, 496, SQLITE_STATIC);
    sqlite3_bind_int(w.update, 3, n);
    if (sqlite3_step(w.update) != SQLITE_DONE) die("update");
    sqlite3_reset(w.update);
  }
}

// The numbers the new-record and delete runs work on, in order and shuffled.
const std::vector<int>& newNumbers(bool shuffled) {
  static const std::vector<int> ordered = [] {
    std::vector<int> v(kNewRecords);
    for (int i = 0; i < kNewRecords; ++i) v[static_cast<std::size_t>(i)] = kFirstNew + i;
    return v;
  }();
  static const std::vector<int> mixed = [] {
    std::vector<int> v = ordered;
    std::shuffle(v.begin(), v.end(), std::mt19937(11));
    return v;
  }();
  return shuffled ? mixed : ordered;
}

// Outside the timing, each run of a new-record or delete benchmark starts
// from the same state of its own store, whatever an earlier run or repetition
// left: the new numbers absent before the inserts, present before the
// deletes. The inserts take theirs out again afterwards, so that every other
// benchmark finds the 10,000 records.
void engineWithoutNewNumbers(World& w) {
  for (int n : newNumbers(false))
    if (w.engine.ReadK(n).ok() && !w.engine.Delete(n).ok()) die("Delete of a new number");
}

void engineWithNewNumbers(World& w) {
  for (int n : newNumbers(false)) {
    if (w.engine.ReadK(n).ok()) continue;
    fillRecord(w.engine.area(1), n, 1);
    if (!w.engine.Writ(n, 1).ok()) die("Writ of a new number");
  }
}

void sqliteWithoutNewNumbers(World& w) {
  sqlite3_stmt* clear = nullptr;
  prepare(w.db, "DELETE FROM records WHERE n >= ?", &clear);
  sqlite3_bind_int(clear, 1, kFirstNew);
  if (sqlite3_step(clear) != SQLITE_DONE) die("delete of the new numbers");
  sqlite3_finalize(clear);
}

void sqliteWithNewNumbers(World& w) {
  sqlite3_stmt* add = nullptr;
  prepare(w.db, "INSERT OR IGNORE INTO records(n, k1, data) VALUES(?, ?, ?)", &add);
  engine::Block blob{};
  for (int n : newNumbers(false)) {
    fillRecord(blob, n, 1);
    sqlite3_bind_int(add, 1, n);
    sqlite3_bind_int(add, 2, 1 + n % kKeyValues);
    sqlite3_bind_blob(add, 3, blob.data() + 16, 496, SQLITE_STATIC);
    if (sqlite3_step(add) != SQLITE_DONE) die("insert of the new numbers");
    sqlite3_reset(add);
  }
  sqlite3_finalize(add);
}

// The next of the new numbers; a run is never longer than kNewRecords.
class NewNumbers {
 public:
  explicit NewNumbers(bool shuffled) : numbers_(newNumbers(shuffled)) {}
  int next() {
    if (position_ >= numbers_.size()) die("more iterations than new numbers");
    return numbers_[position_++];
  }

 private:
  const std::vector<int>& numbers_;
  std::size_t position_ = 0;
};

void EngineWritNew(benchmark::State& state) {
  World& w = world();
  engineWithoutNewNumbers(w);
  NewNumbers numbers(false);
  for (auto _ : state) {
    const int n = numbers.next();
    fillRecord(w.engine.area(1), n, 1);
    if (!w.engine.Writ(n, 1).ok()) die("Writ new");
  }
  engineWithoutNewNumbers(w);
}

void SqliteInsert(benchmark::State& state) {
  World& w = world();
  sqliteWithoutNewNumbers(w);
  NewNumbers numbers(false);
  engine::Block blob{};
  for (auto _ : state) sqliteInsert(w, blob, numbers.next());
  sqliteWithoutNewNumbers(w);
}

// Deletes the new numbers in shuffled order, so that each delete fills its
// gap from wherever the last slot lies.
void EngineDelete(benchmark::State& state) {
  World& w = world();
  engineWithNewNumbers(w);
  NewNumbers numbers(true);
  for (auto _ : state)
    if (!w.engine.Delete(numbers.next()).ok()) die("Delete");
  engineWithoutNewNumbers(w);
}

void SqliteDelete(benchmark::State& state) {
  World& w = world();
  sqliteWithNewNumbers(w);
  NewNumbers numbers(true);
  for (auto _ : state) {
    sqlite3_bind_int(w.remove, 1, numbers.next());
    if (sqlite3_step(w.remove) != SQLITE_DONE) die("delete");
    sqlite3_reset(w.remove);
  }
  sqliteWithoutNewNumbers(w);
}

void EngineWalkOneKey(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    int found = 0;
    while (w.engine.NextByKeys(kWalkKey, kWalkKey, kWalkKey, 1).ok()) ++found;
    if (found != kRecords / kKeyValues) die("walk");
  }
}

void SqliteWalkOneKey(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    int found = 0;
    sqlite3_bind_int(w.walk, 1, kWalkKey);
    while (sqlite3_step(w.walk) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_blob(w.walk, 1));
      ++found;
    }
    sqlite3_reset(w.walk);
    if (found != kRecords / kKeyValues) die("sqlite walk");
  }
}

}  // namespace

BENCHMARK(RawPread);
BENCHMARK(EngineReadK);
BENCHMARK(SqliteRead);
BENCHMARK(EngineLockCycle);
BENCHMARK(EngineWritExisting);
BENCHMARK(SqliteUpdate);
BENCHMARK(EngineWritNew)->Iterations(kNewRecords);
BENCHMARK(SqliteInsert)->Iterations(kNewRecords);
BENCHMARK(EngineDelete)->Iterations(kNewRecords);
BENCHMARK(SqliteDelete)->Iterations(kNewRecords);
BENCHMARK(WritNewCalls)->Iterations(kNewRecords);
BENCHMARK(DeleteCalls)->Iterations(kNewRecords);
BENCHMARK(EngineWalkOneKey);
BENCHMARK(SqliteWalkOneKey);

namespace {

// The targets of the engine; 0 = shown for explanation only. `floor`: the
// bare system calls of the operation, named when the target is not met.
void printRatios(const bench::RatioReporter& reporter) {
  auto ratio = [&reporter](const char* a, const char* b, double target, const char* floor = nullptr) {
    const double x = reporter.nanos(a), y = reporter.nanos(b);
    if (x <= 0 || y <= 0) return;
    std::printf("  %-20s %10.0f ns   %-18s %10.0f ns   ratio %5.2f", a, x, b, y, x / y);
    if (target > 0) std::printf("   target <= %.1f %s", target, x / y <= target ? "met" : "NOT met");
    std::printf("\n");
    const double calls = floor ? reporter.nanos(floor) : 0;
    if (target > 0 && x / y > target && calls > 0)
      std::printf("      its system calls alone (%s) take %.0f ns = %.2f of %s; the engine's own work %.0f ns\n", floor,
                  calls, calls / y, b, x - calls);
  };
  std::printf("\nRatios on a database of %d records, random keys (engine time / reference time):\n", kRecords);
  ratio("EngineReadK", "RawPread", 2.0);
  ratio("EngineReadK", "SqliteRead", 0.5);
  ratio("EngineWritExisting", "SqliteUpdate", 0.6);
  ratio("EngineWritNew", "SqliteInsert", 0.8, "WritNewCalls");
  ratio("EngineDelete", "SqliteDelete", 0.9, "DeleteCalls");
  ratio("EngineLockCycle", "SqliteUpdate", 0);
  ratio("WritNewCalls", "SqliteInsert", 0);
  ratio("DeleteCalls", "SqliteDelete", 0);
  ratio("EngineWalkOneKey", "SqliteWalkOneKey", 0);
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, setUp, tearDown, printRatios); }
