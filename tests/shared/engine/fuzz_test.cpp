// Damaged and hostile files: mutated headers and blocks must never make the
// engine crash or touch memory outside its buffers (run under the sanitizers).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine_fixture.h"

namespace engine_test {
namespace {

using namespace engine;

// Makes the given number of changes at random places in the record range, writing each one
// straight to the file. It leaves the header sum alone, so a caller that wants a matching sum must
// store it afterwards.
void mutate(const std::string& path, std::mt19937& rng, int firstRecord, int lastRecord, int changes) {
  std::uniform_int_distribution<int> record(firstRecord, lastRecord), offset(0, 511), byte(0, 255), kind(0, 3);
  for (int i = 0; i < changes; ++i) {
    const int r = record(rng);
    Block b = readRecord(path, r);
    const auto at = static_cast<std::size_t>(offset(rng));
    switch (kind(rng)) {
      case 0: b[at] = static_cast<std::uint8_t>(byte(rng)); break;
      // Clearing the lowest bit of the offset puts the value on a whole word and keeps it inside
      // the block: 511 becomes 510. The three word changes give small negatives, values just below
      // the 16-bit limit, and counts from 0 to 39.
      case 1: putInt16(b, at & ~std::size_t{1}, -1 - static_cast<int>(rng() % 3)); break;
      case 2: putInt16(b, at & ~std::size_t{1}, 32767 - static_cast<int>(rng() % 3)); break;
      default: putInt16(b, at & ~std::size_t{1}, static_cast<int>(rng() % 40)); break;
    }
    writeRecord(path, r, b);
  }
}

// Every operation once or a few times, with bounded walks.
void exercise(RecordEngine& e, std::mt19937& rng) {
  // The ranges reach past both ends of what the database holds, record numbers 1 to 9000 and keys
  // 1 to 20, so refusals are exercised too.
  std::uniform_int_distribution<int> number(-5, 9010), key(-2, 24), code(-3, 120);
  for (int i = 0; i < 20; ++i) e.ReadK(number(rng)).ignore();
  int direction = 1;
  // The bound ends a walk that damaged blocks could otherwise keep going.
  for (int i = 0; i < 60 && e.ReadF(direction).ok(); ++i) {
  }
  direction = -1;
  for (int i = 0; i < 60 && e.ReadF(direction).ok(); ++i) {
  }
  for (int i = 0; i < 30 && e.NextByKeys(key(rng), key(rng), key(rng), static_cast<int>(rng() % 3)).ok(); ++i) {
  }
  Block& filter = e.area(0);
  putInt16(filter, 0, number(rng) % 600);
  putInt16(filter, 2, number(rng) % 900);
  for (int i = 0; i < 10 && e.NextByKeys(1, 2, 3, 0).ok(); ++i) {
  }
  // Zeroes the first filter word again, so the random value does not carry over to later calls.
  putInt16(filter, 0, 0);
  for (int i = 0; i < 4; ++i) e.ReadKeyName(key(rng));
  for (int i = 0; i < 6; ++i) {
    const int n = number(rng);
    Block& area = e.area(1);
    setRecordClass(area, 1);
    setRecordNumber(area, n);
    for (int k = 1; k <= kKeyWords; ++k) setKeyWord(area, k, key(rng));
    // The area is prepared for class 1 but written as class 0 to 3, so class and content often
    // disagree. The outcome goes to the report as well, which must cope with whatever status comes
    // back.
    e.ReportDbError(e.Writ(n, static_cast<int>(rng() % 4)));
  }
  for (int i = 0; i < 4; ++i) {
    e.Delete(number(rng)).ignore();
    e.BusyK(number(rng)).ignore();
    e.FreeK(number(rng));
  }
  // The two limits are drawn separately, so the lower one may come second.
  e.NextK(number(rng), number(rng), rng() % 2 ? 1 : -1).status.ignore();
  e.LockR(number(rng), engine::kTryRecordOnce).ignore();
  e.LockR(number(rng), engine::kUnlockRecord).ignore();
  e.LockR(0, engine::kUnlockAllRecords).ignore();
  for (int i = 0; i < 5; ++i) {
    const int cause = code(rng);
    e.ReportDbError(Status::Failed(cause, code(rng) - 50));
  }
}

TEST(Fuzz, MutatedHeadersAndBlocksNeverCrashTheEngine) {
  EngineFixture base;
  ASSERT_TRUE(base.engine.Defin(base.options).ok());
  // Steps of 173 store 53 records spread over the whole key range, alternating between classes 1
  // and 2.
  for (int n = 1; n <= 9000; n += 173) ASSERT_EQ(base.write(n, 1 + n % 2, {n % 20 + 1, 5, 0x2020}), 0);
  ASSERT_TRUE(base.engine.EndP().ok());
  // 60 records beyond RdOffset cover the 53 stored ones, so the damage reaches data as well as the
  // engine's own blocks.
  const int lastRecord = readHeader(base.path).get(hdr::RdOffset) + 60;

  MessageRecorder answersNo;
  std::mt19937 rng(1101);
  int opened = 0;
  for (int round = 0; round < 150; ++round) {
    const std::string path = base.dir.file("vr4-05.26");
    const std::string copy = base.dir.file("base.copy");
    if (round == 0) std::filesystem::copy_file(path, copy);
    // Every round starts from the undamaged copy taken in round 0, so damage does not add up.
    std::filesystem::copy_file(copy, path, std::filesystem::copy_options::overwrite_existing);

    const bool headerOnly = round % 3 == 0;
    mutate(path, rng, 1, headerOnly ? 1 : lastRecord, headerOnly ? 4 : 40);
    // In even rounds the sum is stored again after the damage, so the header's values themselves
    // are tested and not just its sum.
    if (round % 2 == 0) patchHeader(path, [](PeriodHeader&) {});  // a matching sum
    answersNo.answers.assign(1000, kit::Answer::No);

    RecordEngine e;
    e.setWorkFolder(base.dir.path());
    e.setLockRetry(3, std::chrono::microseconds(0));
    // The slot is 0 in every fifth round and otherwise runs over 1 to 16: round 4 gives 0, round
    // 17 gives 2.
    if (e.Defin({.databaseName = "vr4-05.26 ",
                 .userSlot = round % 5 == 4 ? 0 : 1 + round % 16,
                 .programId = round % 4 == 1 ? "KELV  " : "Vr32  ",
                 .reporter = testing_support::hookedReporter()})
            .ok()) {
      ++opened;
      exercise(e, rng);
      mutate(path, rng, 1, lastRecord, 20);  // damage under an open connection
      exercise(e, rng);
      e.EndP().ignore();
    } else {
      exercise(e, rng);  // operations on a refused connection do nothing harmful
    }
    // Whatever happened, nothing is left held.
    EXPECT_TRUE(lockIsFree(base.dir.file("vr4-0526.lck"))) << round;
  }
  EXPECT_GT(opened, 50) << "most damaged files still open, so the operations meet the damage";
}

}  // namespace
}  // namespace engine_test
