// A writer killed 200 times at random moments while two other users write and
// delete: no acknowledged record is lost or overwritten, and the invariant
// checker passes after every kill without the repair program.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "shared/engine/address_block.h"
#include "shared/engine/check_database.h"
#include "support/crash_loop.h"

namespace engine_test {
namespace {

using engine::kLockAttempts;

TEST(CrashLoop, NoAcknowledgedRecordIsLostAndTheFileStaysConsistent) {
  EngineFixture f;
  ASSERT_EQ(f.created, 0);
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  // Other users hold the lock while the machine is loaded: wait as a user would.
  f.engine.setLockRetry(kLockAttempts, std::chrono::microseconds(1000));
  testing_support::CrashLoopOptions options;
  options.folder = f.dir.path();
  const testing_support::CrashLoopResult r = testing_support::runCrashLoop(options, f.engine);
  for (const std::string& p : r.problems) ADD_FAILURE() << p;
  EXPECT_EQ(r.kills, 200);
  EXPECT_GT(r.present.size(), 100u);
  EXPECT_LE(r.uncertain.size(), 200u);
  for (const std::string& m : testing_support::missingRecords(r, f.engine, 1)) ADD_FAILURE() << m;
  for (const ShownBox& b : f.messages.shown) ADD_FAILURE() << b.title << ": " << b.text;
  EXPECT_GT(r.killsInsideAChange, 10) << "the kills meet changes of several transfers";
  std::printf("crash loop: %d kills, %d inside a change, %zu records acknowledged, %zu deletes, %zu uncertain\n",
              r.kills, r.killsInsideAChange, r.present.size(), r.absent.size(), r.uncertain.size());
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

using namespace engine;

// The chain that used to cost another user's record: a writer killed after
// its new record's slot and address entry were written but before the header
// counted them; the next new record of another user goes to that slot; the
// half-made number is deleted; the next new record follows. Once with the
// killed writer's mark in the lock file (the next lock holder puts the file
// right), once without it, as after a lock file removed by hand (Writ and
// Delete look at what the slot holds).
TEST(CrashLoop, AHalfMadeRecordNeverCostsAnotherUsersRecord) {
  for (const bool marked : {true, false}) {
    EngineFixture f;
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    for (int n : {10, 20, 30}) ASSERT_EQ(f.write(n, 1, {1}, "first " + std::to_string(n)), 0);
    const DbLayout l = f.engine.layout();
    const int half = 50, slot = 4;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    if (writer == 0) {
      close(ready[0]);
      RecordEngine e;
      e.setWorkFolder(f.dir.path());
      if (!e.Defin({.databaseName = f.engine.databaseName(),
                    .userSlot = 5,
                    .programId = "TiLo  ",
                    .reporter = testing_support::hookedReporter()})
               .ok() ||
          !e.Locks(kOpWrit, engine::kEnterCycle).ok())
        _exit(2);
      if (marked && e.MarkStructuralChange() != 0) _exit(3);
      // What Writ has done when it is killed before the header.
      Block record{};
      setRecordClass(record, 1);
      setRecordNumber(record, half);
      setKeyWord(record, 1, 2);
      writeRecord(f.path, l.dataSlotRecord(slot), record);
      Block block = readRecord(f.path, l.atOffset);
      putAddressEntry(block, addressPosition(half, l.minKey).entryIndex, slot);
      writeRecord(f.path, l.atOffset, block);
      [[maybe_unused]] ssize_t w = ::write(ready[1], "k", 1);
      pause();
      _exit(0);
    }
    close(ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);

    // A connection opened afresh holds no address block of its own.
    ASSERT_TRUE(f.engine.EndP().ok());
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    ASSERT_EQ(f.write(60, 1, {3}, "acknowledged 60"), 0);
    ASSERT_TRUE(f.engine.EndP().ok());
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    ASSERT_TRUE(f.engine.Delete(half).ok());
    ASSERT_EQ(f.write(70, 1, {3}, "acknowledged 70"), 0);
    for (int n : {10, 20, 30, 60, 70}) {
      ASSERT_TRUE(f.engine.ReadK(n).ok()) << n << (marked ? " with" : " without") << " the mark";
      const std::string want = n >= 60 ? "acknowledged " + std::to_string(n) : "first " + std::to_string(n);
      EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, want.size()), want);
    }
    EXPECT_TRUE(f.engine.ReadK(half).refused());
    for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
    EXPECT_EQ(readHeader(f.path).get(hdr::Records), 5);
    EXPECT_TRUE(f.messages.shown.empty());
  }
}

}  // namespace
}  // namespace engine_test
