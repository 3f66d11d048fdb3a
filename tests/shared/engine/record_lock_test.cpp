// The record lock table.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/os/cp1251.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;

class RecordLocks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(f.engine.Defin(f.options).ok()); }
  std::pair<int, int> entry(int i) {
    const PeriodHeader h = readHeader(f.path);
    return {h.get(hdr::lockRecord, i), h.get(hdr::lockOwner, i)};
  }
  void placeLock(int i, int n, int owner) {
    patchHeader(f.path, [&](PeriodHeader& h) {
      h.put(hdr::lockRecord, i, n);
      h.put(hdr::lockOwner, i, owner);
    });
  }
  EngineFixture f{smallDatabase(), 5};
};

TEST_F(RecordLocks, EntriesAreTakenAndFreedInOrder) {
  EXPECT_TRUE(f.engine.LockR(120, engine::kTryRecordOnce).ok());
  EXPECT_EQ(entry(1), std::make_pair(120, 5));
  EXPECT_TRUE(f.engine.LockR(130, engine::kWaitForRecord).ok());
  EXPECT_EQ(entry(2), std::make_pair(130, 5));
  EXPECT_TRUE(f.engine.LockR(120, engine::kUnlockRecord).ok());
  EXPECT_EQ(entry(1), std::make_pair(0, 0));
  EXPECT_TRUE(f.engine.LockR(140, engine::kTryRecordOnce).ok());
  EXPECT_EQ(entry(1), std::make_pair(140, 5));
  EXPECT_TRUE(f.engine.LockR(999, engine::kUnlockRecord).ok()) << "not locked";
  EXPECT_TRUE(f.engine.LockR(9001, engine::kTryRecordOnce).ok()) << "out of range: nothing";
  EXPECT_EQ(entry(3), std::make_pair(0, 0));
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(RecordLocks, ForeignAndRepeatedLocks) {
  placeLock(1, 200, 3);
  EXPECT_TRUE(f.engine.LockR(200, engine::kTryRecordOnce).refused());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, " Записът временно не е достъпен."_cp.str());
  EXPECT_EQ(entry(1), std::make_pair(200, 3));
  EXPECT_EQ(entry(2), std::make_pair(0, 0));

  f.messages.clear();
  EXPECT_TRUE(f.engine.LockR(200, engine::kUnlockRecord).failed());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "Грешка 97 - LOCKR - Чужд за отключване"_cp.str());
  EXPECT_EQ(entry(1), std::make_pair(200, 3));

  f.messages.clear();
  ASSERT_TRUE(f.engine.LockR(210, engine::kTryRecordOnce).ok());
  EXPECT_TRUE(f.engine.LockR(210, engine::kWaitForRecord).failed());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "Грешка 98 - LOCKR - Бил е заключен"_cp.str());
}

// The release of one person and the lock of the next in one cycle: the
// table as the two calls leave it.
TEST_F(RecordLocks, MoveFreesTheOldLockAndTriesTheNewOnce) {
  EXPECT_TRUE(f.engine.MoveRecordLock(-1, 120).ok());
  EXPECT_EQ(entry(1), std::make_pair(120, 5));
  EXPECT_TRUE(f.engine.MoveRecordLock(120, 130).ok());
  EXPECT_EQ(entry(1), std::make_pair(130, 5)) << "the freed entry is taken again";
  EXPECT_TRUE(f.engine.MoveRecordLock(130, 130).ok()) << "the only person, left and taken again";
  EXPECT_EQ(entry(1), std::make_pair(130, 5));
  EXPECT_EQ(entry(2), std::make_pair(0, 0));
  EXPECT_TRUE(f.messages.shown.empty());

  placeLock(2, 200, 3);
  EXPECT_TRUE(f.engine.MoveRecordLock(130, 200).refused());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, " Записът временно не е достъпен."_cp.str());
  EXPECT_EQ(entry(1), std::make_pair(0, 0)) << "released even though the next is busy";
  EXPECT_EQ(entry(2), std::make_pair(200, 3));

  f.messages.clear();
  EXPECT_TRUE(f.engine.MoveRecordLock(200, 210).failed());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "Грешка 97 - LOCKR - Чужд за отключване"_cp.str());
  EXPECT_EQ(entry(1), std::make_pair(0, 0)) << "nothing taken after a refused release";
  EXPECT_EQ(entry(2), std::make_pair(200, 3));

  f.messages.clear();
  ASSERT_TRUE(f.engine.MoveRecordLock(-1, 220).ok());
  EXPECT_TRUE(f.engine.MoveRecordLock(-1, 220).failed());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, "Грешка 98 - LOCKR - Бил е заключен"_cp.str());
}

TEST_F(RecordLocks, DropAllTakesOnlyTheOwnLocks) {
  placeLock(1, 300, 3);
  placeLock(2, 301, 5);
  placeLock(4, 302, 5);
  placeLock(5, 303, 7);
  EXPECT_TRUE(f.engine.LockR(0, engine::kUnlockAllRecords).ok());
  EXPECT_EQ(entry(1), std::make_pair(300, 3));
  EXPECT_EQ(entry(2), std::make_pair(0, 0));
  EXPECT_EQ(entry(4), std::make_pair(0, 0));
  EXPECT_EQ(entry(5), std::make_pair(303, 7));
}

TEST_F(RecordLocks, FullTableAnswersBusy) {
  for (int i = 1; i <= kLockEntries; ++i) placeLock(i, 400 + i, 2);
  EXPECT_TRUE(f.engine.LockR(500, engine::kTryRecordOnce).refused());
  EXPECT_EQ(f.messages.shown.size(), 1u);
}

}  // namespace
}  // namespace engine_test
