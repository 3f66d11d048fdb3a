// The record lock table. A lock belongs to the program that took it: another
// program is another open of the database (here a second engine, which the
// kernel tells apart from ours as it tells two processes apart), and an entry
// written into the table by hand stands for one left by a program that has
// ended, or by a file written before.
#include <gtest/gtest.h>

#include <memory>

#include "engine_fixture.h"
#include "platform/os/cp1251.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;

class RecordLocks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(f.engine.Defin(f.options).ok()); }
  void TearDown() override {
    for (auto& other : others) {
      if (other->isOpen()) {
        EXPECT_TRUE(other->EndP().ok());
      }
    }
  }
  std::pair<int, int> entry(int i) {
    const PeriodHeader h = readHeader(f.path);
    return {h.get(hdr::lockRecord, i), h.get(hdr::lockOwner, i)};
  }
  void placeLeftover(int i, int n, int owner) {
    patchHeader(f.path, [&](PeriodHeader& h) {
      h.put(hdr::lockRecord, i, n);
      h.put(hdr::lockOwner, i, owner);
    });
  }
  // Another program at work on the database as user `slot`.
  RecordEngine& otherProgram(int slot) {
    others.push_back(std::make_unique<RecordEngine>());
    RecordEngine& other = *others.back();
    other.setWorkFolder(f.dir.path());
    OpenOptions options = f.options;
    options.userSlot = slot;
    options.programId = "MeSk  ";
    EXPECT_TRUE(other.Defin(options).ok());
    return other;
  }
  void expectOneMessage(std::string_view text) {
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text, std::string(text));
    f.messages.clear();
  }

  EngineFixture f{smallDatabase(), 5};
  std::vector<std::unique_ptr<RecordEngine>> others;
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

// Another program, of another user or of our own: its lock is refused to us
// and never unlocked by us; our own lock taken twice is a program error.
TEST_F(RecordLocks, ForeignAndRepeatedLocks) {
  for (const int otherSlot : {3, 5}) {
    SCOPED_TRACE("the other program's user slot " + std::to_string(otherSlot));
    RecordEngine& other = otherProgram(otherSlot);
    ASSERT_TRUE(other.LockR(200, engine::kTryRecordOnce).ok());
    EXPECT_TRUE(f.engine.LockR(200, engine::kTryRecordOnce).refused());
    expectOneMessage(" Записът временно не е достъпен."_cp);
    EXPECT_EQ(entry(1), std::make_pair(200, otherSlot));
    EXPECT_EQ(entry(2), std::make_pair(0, 0));

    EXPECT_TRUE(f.engine.LockR(200, engine::kUnlockRecord).failed());
    expectOneMessage("Грешка 97 - LOCKR - Чужд за отключване"_cp);
    EXPECT_TRUE(f.engine.LockR(0, engine::kUnlockAllRecords).ok());
    EXPECT_EQ(entry(1), std::make_pair(200, otherSlot)) << "ours to drop only what we took";
    ASSERT_TRUE(other.EndP().ok());
  }

  ASSERT_TRUE(f.engine.LockR(210, engine::kTryRecordOnce).ok());
  EXPECT_TRUE(f.engine.LockR(210, engine::kWaitForRecord).failed());
  expectOneMessage("Грешка 98 - LOCKR - Бил е заключен"_cp);
}

// Entries whose program has ended - killed with the lock, or written by a
// version that kept no holders - are dropped by whoever meets them, even with
// our own user slot in them; a living program's lock stays whatever we do.
TEST_F(RecordLocks, ALockWhoseProgramHasEndedIsDroppedByWhoeverMeetsIt) {
  placeLeftover(1, 200, 3);
  placeLeftover(2, 210, 5);
  placeLeftover(3, 220, 5);
  RecordEngine& other = otherProgram(5);
  ASSERT_TRUE(other.LockR(230, engine::kTryRecordOnce).ok());
  EXPECT_EQ(entry(4), std::make_pair(230, 5));

  EXPECT_TRUE(f.engine.LockR(200, engine::kTryRecordOnce).ok()) << "another user's leftover";
  EXPECT_EQ(entry(1), std::make_pair(200, 5));
  EXPECT_TRUE(f.engine.LockR(210, engine::kTryRecordOnce).ok()) << "our user's leftover is no lock of ours";
  EXPECT_EQ(entry(2), std::make_pair(210, 5));
  EXPECT_TRUE(f.engine.LockR(220, engine::kUnlockRecord).ok()) << "nobody's lock to unlock: it goes";
  EXPECT_EQ(entry(3), std::make_pair(0, 0));
  EXPECT_TRUE(f.messages.shown.empty());

  EXPECT_TRUE(f.engine.LockR(230, engine::kTryRecordOnce).refused());
  EXPECT_TRUE(f.engine.LockR(0, engine::kUnlockAllRecords).ok());
  EXPECT_EQ(entry(1), std::make_pair(0, 0));
  EXPECT_EQ(entry(2), std::make_pair(0, 0));
  EXPECT_EQ(entry(4), std::make_pair(230, 5)) << "the other program of our user keeps its lock";

  // The other program closes without unlocking: its lock ends with it.
  ASSERT_TRUE(other.EndP().ok());
  EXPECT_EQ(entry(4), std::make_pair(0, 0));
  EXPECT_TRUE(f.engine.LockR(230, engine::kTryRecordOnce).ok());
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

  RecordEngine& other = otherProgram(3);
  ASSERT_TRUE(other.LockR(200, engine::kTryRecordOnce).ok());
  EXPECT_EQ(entry(2), std::make_pair(200, 3));
  EXPECT_TRUE(f.engine.MoveRecordLock(130, 200).refused());
  expectOneMessage(" Записът временно не е достъпен."_cp);
  EXPECT_EQ(entry(1), std::make_pair(0, 0)) << "released even though the next is busy";
  EXPECT_EQ(entry(2), std::make_pair(200, 3));

  EXPECT_TRUE(f.engine.MoveRecordLock(200, 210).failed());
  expectOneMessage("Грешка 97 - LOCKR - Чужд за отключване"_cp);
  EXPECT_EQ(entry(1), std::make_pair(0, 0)) << "nothing taken after a refused release";
  EXPECT_EQ(entry(2), std::make_pair(200, 3));

  placeLeftover(3, 220, 5);
  EXPECT_TRUE(f.engine.MoveRecordLock(220, 230).ok()) << "a leftover of our user is let go";
  EXPECT_EQ(entry(1), std::make_pair(230, 5));
  EXPECT_EQ(entry(3), std::make_pair(0, 0));

  ASSERT_TRUE(f.engine.MoveRecordLock(-1, 240).ok());
  EXPECT_TRUE(f.engine.MoveRecordLock(-1, 240).failed());
  expectOneMessage("Грешка 98 - LOCKR - Бил е заключен"_cp);

  // With a free entry before ours, the next person takes that one.
  ASSERT_TRUE(f.engine.LockR(0, engine::kUnlockAllRecords).ok());
  ASSERT_TRUE(f.engine.LockR(250, engine::kTryRecordOnce).ok());
  ASSERT_TRUE(f.engine.LockR(260, engine::kTryRecordOnce).ok());
  ASSERT_TRUE(f.engine.LockR(250, engine::kUnlockRecord).ok());
  EXPECT_EQ(entry(3), std::make_pair(260, 5));
  EXPECT_TRUE(f.engine.MoveRecordLock(260, 270).ok());
  EXPECT_EQ(entry(1), std::make_pair(270, 5));
  EXPECT_EQ(entry(3), std::make_pair(0, 0));
  EXPECT_TRUE(f.engine.MoveRecordLock(270, 280).ok());
  EXPECT_EQ(entry(1), std::make_pair(280, 5));
  EXPECT_TRUE(f.engine.LockR(270, engine::kTryRecordOnce).ok()) << "a person left is free again";
  EXPECT_TRUE(other.LockR(280, engine::kTryRecordOnce).refused()) << "the person taken in place is held";
  EXPECT_TRUE(other.LockR(260, engine::kTryRecordOnce).ok()) << "the person left on the way is free";
}

TEST_F(RecordLocks, AFullTableAnswersBusyUntilOneOfItsProgramsHasEnded) {
  RecordEngine& other = otherProgram(2);
  for (int i = 1; i <= kLockEntries; ++i) ASSERT_TRUE(other.LockR(400 + i, engine::kTryRecordOnce).ok());
  EXPECT_TRUE(f.engine.LockR(500, engine::kTryRecordOnce).refused());
  EXPECT_EQ(f.messages.shown.size(), 1u);

  ASSERT_TRUE(other.EndP().ok());
  for (int i = 1; i <= kLockEntries; ++i) placeLeftover(i, 400 + i, 2);
  EXPECT_TRUE(f.engine.LockR(500, engine::kTryRecordOnce).ok()) << "a table of leftovers is no full table";
  EXPECT_EQ(entry(1), std::make_pair(500, 5));
  EXPECT_EQ(entry(2), std::make_pair(402, 2));
}

// Our connection's close ends our locks: nobody meets them after it.
TEST_F(RecordLocks, TheCloseEndsTheProgramsOwnLocksAndLeavesNoHolderFile) {
  RecordEngine& other = otherProgram(3);
  ASSERT_TRUE(other.LockR(300, engine::kTryRecordOnce).ok());
  ASSERT_TRUE(f.engine.LockR(310, engine::kTryRecordOnce).ok());
  ASSERT_TRUE(os::fileExists(f.engine.lockHoldersPath()));
  ASSERT_TRUE(f.engine.EndP().ok());
  EXPECT_EQ(entry(1), std::make_pair(300, 3));
  EXPECT_EQ(entry(2), std::make_pair(0, 0));
  EXPECT_TRUE(os::fileExists(f.engine.lockHoldersPath())) << "the other program still holds it";
  ASSERT_TRUE(other.EndP().ok());
  EXPECT_EQ(entry(1), std::make_pair(0, 0));
  EXPECT_FALSE(os::fileExists(f.engine.lockHoldersPath())) << "its last user removes it";
}

}  // namespace
}  // namespace engine_test
