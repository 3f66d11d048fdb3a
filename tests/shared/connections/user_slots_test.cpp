#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "connections_fixture.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/connections/user_slots.h"
#include "shared/engine/new_database.h"
#include "support/forked_user.h"
#include "support/other_user.h"

namespace connections_test {
namespace {

using namespace cp1251::literals;
using connections::AcquireUserSlot;
using connections::CountOtherUsers;
using testing_support::ForkedUser;

// A main program of another user in `folder` holding `count` slots.
std::function<std::vector<int>()> holdSlots(std::string folder, int count) {
  return [folder, count] {
    static engine::RecordEngine other;
    static std::vector<connections::UserConnection> held(16);
    other.setWorkFolder(folder);
    std::vector<int> slots;
    for (int i = 0; i < count; ++i) {
      engine::OpenOptions open{.databaseName = "vr4-04.26 "};
      slots.push_back(AcquireUserSlot(other, open, held[static_cast<std::size_t>(i)]) == connections::SlotTaking::Taken
                          ? open.userSlot
                          : 0);
    }
    return slots;
  };
}

TEST(SlotFileNames, RunFromOneToNineThenAToG) {
  EXPECT_EQ(connections::SlotFileName(1), "1.tmp ");
  EXPECT_EQ(connections::SlotFileName(9), "9.tmp ");
  EXPECT_EQ(connections::SlotFileName(10), "A.tmp ");
  EXPECT_EQ(connections::SlotFileName(16), "G.tmp ");
  EXPECT_EQ(connections::SlotFileName(0), "      ");
  EXPECT_EQ(connections::SlotFileName(17), "      ");
}

TEST(UserSlots, NewUserTakesTheFirstFreeSlotAndClearsLeftoversAboveIt) {
  ConnectionsFixture f;
  ForkedUser holder(holdSlots(f.dir.path(), 1));
  ASSERT_EQ(holder.reported(), std::vector<int>{1});
  f.leaveSlotFile("3.tmp");
  f.leaveSlotFile("G.tmp");

  ASSERT_EQ(AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::Taken);
  EXPECT_EQ(f.options.userSlot, 2);
  EXPECT_TRUE(f.exists("1.tmp"));   // held by the other user's program
  EXPECT_TRUE(f.exists("2.tmp"));   // ours, held open
  EXPECT_FALSE(f.exists("3.tmp"));  // leftovers are gone
  EXPECT_FALSE(f.exists("G.tmp"));
  for (const char* name : {"4.tmp", "9.tmp", "A.tmp"}) EXPECT_FALSE(f.exists(name)) << name;

  std::string mark;
  ASSERT_EQ(connections::ReadCurrentPeriodMark(f.connection, mark), 0);
  EXPECT_EQ(mark, "vr4-05.26 ");
  EXPECT_EQ(CountOtherUsers(f.engine, f.connection), 2);
  EXPECT_TRUE(f.messages.shown.empty());
}

// A link planted under a slot file's name is never written through: the slot
// counts as taken and its target stays as it was.
TEST(UserSlots, ASlotFileThatIsALinkIsNeverFollowed) {
  ConnectionsFixture f;
  const std::string target = f.dir.file("payroll.txt");
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, f.dir.file("1.tmp"));
  std::filesystem::create_symlink(f.dir.file("nowhere"), f.dir.file("2.tmp"));
  ASSERT_EQ(AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::Taken);
  EXPECT_EQ(f.options.userSlot, 3);
  EXPECT_EQ(std::filesystem::file_size(target), 4u);
  EXPECT_FALSE(std::filesystem::exists(f.dir.file("nowhere")));
  EXPECT_EQ(CountOtherUsers(f.engine, f.connection), 3);
}

TEST(UserSlots, SixteenHeldSlotsLeaveNoneFree) {
  ConnectionsFixture f;
  ForkedUser first(holdSlots(f.dir.path(), 10));
  ForkedUser second(holdSlots(f.dir.path(), 6));
  ASSERT_EQ(second.reported(), (std::vector<int>{11, 12, 13, 14, 15, 16}));

  EXPECT_EQ(AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::NotTaken);
  EXPECT_EQ(f.options.userSlot, 0);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, std::string(" Няма свободен User за достъп до системата."_cp));
  EXPECT_EQ(f.messages.shown[0].title, "Zunta Message");
  EXPECT_EQ(CountOtherUsers(f.engine, f.connection), 16);

  // The second user's program ends: its slot files stay behind, held by nobody.
  EXPECT_EQ(second.finish(), 0);
  ASSERT_EQ(AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::Taken);
  EXPECT_EQ(f.options.userSlot, 11);
}

TEST(UserSlots, AKilledHolderLeavesAFileThatNoLongerHoldsTheSlot) {
  ConnectionsFixture f;
  ForkedUser crashed(holdSlots(f.dir.path(), 2));
  ASSERT_EQ(crashed.reported(), (std::vector<int>{1, 2}));
  crashed.kill();
  EXPECT_TRUE(f.exists("1.tmp"));
  EXPECT_TRUE(f.exists("2.tmp"));

  // Counting from a process without a slot of its own clears the leftovers.
  EXPECT_EQ(CountOtherUsers(f.engine, f.connection), 0);
  EXPECT_FALSE(f.exists("1.tmp"));
  EXPECT_FALSE(f.exists("2.tmp"));
}

TEST(UserSlots, AKilledHolderFreesItsSlotForTheNextUser) {
  ConnectionsFixture f;
  ForkedUser crashed(holdSlots(f.dir.path(), 1));
  ForkedUser running(holdSlots(f.dir.path(), 1));
  ASSERT_EQ(running.reported(), std::vector<int>{2});
  crashed.kill();

  ASSERT_EQ(AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::Taken);
  EXPECT_EQ(f.options.userSlot, 1);
  EXPECT_EQ(CountOtherUsers(f.engine, f.connection), 2);
}

// A main program killed while it holds record locks: the next main program
// that takes the slot, its slot file free, drops those locks at its
// connection, so neither it nor the other users meet them. The locks of a
// user still at work stay, and so do those of a work program that the killed
// main program had started and that still runs on the slot.
TEST(UserSlots, TakingAFreedSlotDropsTheRecordLocksOfItsProgramsThatEnded) {
  ConnectionsFixture f;
  engine::NewDatabase layout;
  layout.databaseName = "vr4-05.26";
  layout.maxKey = 2000;
  ASSERT_EQ(engine::createPeriodDatabase(f.dir.file(layout.databaseName), layout), 0);
  auto editor = [&f](std::vector<int> records) {
    return [folder = f.dir.path(), records] {
      static engine::RecordEngine e;
      static connections::UserConnection connection;
      e.setWorkFolder(folder);
      std::vector<int> locked;
      engine::OpenOptions open{
          .databaseName = "vr4-05.26 ", .programId = "Vr32  ", .reporter = testing_support::hookedReporter()};
      if (AcquireUserSlot(e, open, connection) == connections::SlotTaking::NotTaken || !e.Defin(open).ok())
        return locked;
      locked.push_back(e.userSlot());
      for (int n : records)
        if (e.LockR(n, engine::kTryRecordOnce).ok()) locked.push_back(n);
      return locked;
    };
  };
  ForkedUser killed(editor({120, 121}));
  ASSERT_EQ(killed.reported(), (std::vector<int>{1, 120, 121}));
  testing_support::OtherProgram child(
      f.dir.path(), "vr4-05.26 ", 1, [](engine::RecordEngine& e) { return e.LockR(125, engine::kTryRecordOnce).ok(); });
  ASSERT_TRUE(child.worked());
  ForkedUser working(editor({300}));
  ASSERT_EQ(working.reported(), (std::vector<int>{2, 300}));
  killed.kill();

  f.options.programId = "Vr32  ";
  ASSERT_EQ(AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::Taken);
  ASSERT_EQ(f.options.userSlot, 1);
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  f.options.slotTakenAfresh = false;  // the program hands the drop to the first open only
  std::vector<int> table;
  for (int i = 1; i <= engine::kLockEntries; ++i)
    if (const int n = f.engine.header().get(engine::hdr::lockRecord, i); n != 0) table.push_back(n);
  EXPECT_EQ(table, (std::vector<int>{125, 300})) << "the open dropped the killed program's locks only";

  EXPECT_TRUE(f.engine.LockR(120, engine::kTryRecordOnce).ok());
  EXPECT_TRUE(f.engine.LockR(121, engine::kTryRecordOnce).ok());
  for (int n : {125, 300}) EXPECT_TRUE(f.engine.LockR(n, engine::kTryRecordOnce).refused()) << n;
  EXPECT_EQ(f.messages.shown.size(), 2u);
  EXPECT_TRUE(f.engine.LockR(0, engine::kUnlockAllRecords).ok());

  // A second open leaves them alone as well, and the work program's lock
  // ends when it leaves.
  ASSERT_TRUE(f.engine.EndP().ok());
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  EXPECT_TRUE(f.engine.LockR(125, engine::kTryRecordOnce).refused());
  EXPECT_EQ(child.leave(), 0);
  EXPECT_TRUE(f.engine.LockR(125, engine::kTryRecordOnce).ok());
  EXPECT_TRUE(f.engine.EndP().ok());
}

TEST(UserSlots, CountingAloneGivesOneAndTheNormalExitDeletesTheSlotFile) {
  ConnectionsFixture f;
  ASSERT_EQ(AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::Taken);
  ASSERT_EQ(f.options.userSlot, 1);
  f.leaveSlotFile("5.tmp");
  EXPECT_EQ(CountOtherUsers(f.engine, f.connection), 1);
  EXPECT_FALSE(f.exists("5.tmp"));

  connections::ReleaseUserSlot(f.connection);
  EXPECT_FALSE(f.exists("1.tmp"));
  EXPECT_FALSE(f.connection.slotFile.isOpen());
}

TEST(UserSlots, OnlyADatabaseNameIsWrittenIntoTheSlotFile) {
  ConnectionsFixture f;
  f.options.databaseName = "../../x   ";
  EXPECT_EQ(AcquireUserSlot(f.engine, f.options, f.connection), connections::SlotTaking::NotTaken);
  EXPECT_EQ(f.options.userSlot, 1);
  std::string mark;
  EXPECT_EQ(connections::ReadCurrentPeriodMark(f.connection, mark), os::kIoShortRead);  // nothing written
  EXPECT_EQ(connections::WriteCurrentPeriodMark(f.connection, "vr4-06.26"), 0);
  ASSERT_EQ(connections::ReadCurrentPeriodMark(f.connection, mark), 0);
  EXPECT_EQ(mark, "vr4-06.26 ");
}

}  // namespace
}  // namespace connections_test
