// The lock file that connections keep open between their lock cycles, tried
// as other users would try it: separate processes on real files, with the
// file given a second name, renamed away, removed by hand, and left marked by
// a holder that was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "engine_fixture.h"
#include "shared/engine/address_block.h"
#include "shared/engine/check_database.h"
#include "support/forked_user.h"
#include "support/message_hook.h"

namespace engine_test {
namespace {

using namespace engine;
using testing_support::ForkedUser;
using testing_support::runInChild;
using testing_support::startChild;
using testing_support::waitChild;

const char* kLockName = "vr4-0526.lck";

// Another user tries to enter a lock cycle while someone else is inside:
// 0 when it is kept out (its few attempts end in the retry question, which it
// refuses), 1 when it gets in.
int anotherUserGetsIn(const EngineFixture& f, int slot) {
  return runInChild([&] {
    OtherUser user(f, slot, kit::Answer::No);
    user.engine.setLockRetry(50, std::chrono::microseconds(200));
    if (!user.engine.Defin(user.options).ok()) return !user.boxes.empty() ? 0 : 3;
    user.engine.EndP().ignore();
    return 1;
  });
}

// The lock file loses its name while a connection keeps it open: a backup's
// hard link keeps the file alive while another user's closing connection
// removes the name, or an NFS client renames the open file that another
// client removes. The kept file is not the lock file any more: a connection
// that locks it must not count as inside.
TEST(LockFile, AConnectionLocksTheFileThatHasTheNameNotAnOrphan) {
  struct Case {
    const char* name;
    void (*loseName)(const EngineFixture& f);
  };
  const Case cases[] = {
      {"second name, then the name removed by a closing connection",
       [](const EngineFixture& f) {
         std::filesystem::create_hard_link(f.dir.file(kLockName), f.dir.file("backup.lck"));
         EXPECT_EQ(runInChild([&] {
                     OtherUser user(f, 2);
                     return user.engine.Defin(user.options).ok() && user.engine.EndP().ok() ? 0 : 1;
                   }),
                   0);
       }},
      {"renamed away while open",
       [](const EngineFixture& f) { std::filesystem::rename(f.dir.file(kLockName), f.dir.file(".nfs000000000001")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    ASSERT_EQ(f.write(10, 1, {1}, "before"), 0);  // the lock file is open between cycles
    c.loseName(f);
    ASSERT_FALSE(std::filesystem::exists(f.dir.file(kLockName)));

    ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kEnterCycle).ok());
    EXPECT_TRUE(std::filesystem::exists(f.dir.file(kLockName))) << "the enter locks the file of the name";
    EXPECT_EQ(anotherUserGetsIn(f, 3), 0) << "another user got in while we are inside";
    ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kLeaveCycle).ok());
    EXPECT_EQ(anotherUserGetsIn(f, 3), 1);
    EXPECT_TRUE(f.messages.shown.empty());
  }
}

// The same as two clerks would meet it: one connected before the backup took
// its link and the name was removed, one connected after; both write. Every
// acknowledged record is there and the file is whole.
TEST(LockFile, TwoWritersAfterTheNameWasLostLoseNoRecord) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  constexpr int kEach = 300;
  auto writeMany = [](OtherUser& user, int first) {
    for (int i = 0; i < kEach; ++i)
      if (!user.write(first + 2 * i, 1 + i % 20, "w" + std::to_string(first + 2 * i)).ok()) return 3;
    return user.engine.EndP().ok() && user.boxes.empty() ? 0 : 4;
  };
  ForkedUser early([&](ForkedUser::Line& line) {
    OtherUser user(f, 2);
    if (!user.engine.Defin(user.options).ok() || !user.write(1, 1, "w1").ok()) return 2;
    line.report({1});
    if (!line.awaitFinish()) return 5;
    return writeMany(user, 3);
  });
  ASSERT_EQ(early.reported(), std::vector<int>{1});
  std::filesystem::create_hard_link(f.dir.file(kLockName), f.dir.file("backup.lck"));
  ASSERT_TRUE(f.engine.EndP().ok());  // a connection closes: the name is removed
  ASSERT_FALSE(std::filesystem::exists(f.dir.file(kLockName)));

  const pid_t late = startChild([&] {
    OtherUser user(f, 3);
    if (!user.engine.Defin(user.options).ok()) return 2;
    return writeMany(user, 2);
  });
  EXPECT_EQ(early.finish(), 0);
  EXPECT_EQ(waitChild(late), 0);

  for (const std::string& p : checkDatabase(f.path, {.closed = true})) ADD_FAILURE() << p;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  EXPECT_EQ(f.engine.header().get(hdr::Records), 2 * kEach + 1);
  for (int n = 1; n <= 2 * kEach + 1; ++n) {
    ASSERT_TRUE(f.engine.ReadK(n).ok()) << n;
    EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 1 + std::to_string(n).size()), "w" + std::to_string(n));
  }
}

// A program that holds the lock file for its whole connection (the
// next-month builder) loses the file's name to a removal by hand; another
// user makes a new lock file and goes inside. The builder's close waits for
// that user instead of removing the other user's file by its name, and a
// third user stays out meanwhile.
TEST(LockFile, ACloseRemovesTheLockFileOnlyWhileTheNameIsItsOwn) {
  EngineFixture f;
  int go[2], closing[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(closing), 0);
  ForkedUser holder([&](ForkedUser::Line& line) {
    ::close(go[1]);
    ::close(closing[0]);
    OtherUser user(f, 2, kit::Answer::No, "BRAV  ");
    // Asked whether to go on waiting: it tells the test and waits on.
    testing_support::hookMessageBoxes([&](std::string_view, std::string_view, kit::Buttons, kit::Icon, int) {
      [[maybe_unused]] const ssize_t n = ::write(closing[1], "w", 1);
      return kit::Answer::Yes;
    });
    user.engine.setLockRetry(50, std::chrono::microseconds(500));
    if (!user.engine.Defin(user.options).ok()) return 2;
    line.report({1});
    char word = 0;
    if (::read(go[0], &word, 1) != 1) return 3;
    const Status closed = user.engine.EndP();
    [[maybe_unused]] const ssize_t n = ::write(closing[1], "c", 1);
    return closed.ok() ? 0 : 4;
  });
  ::close(go[0]);
  ::close(closing[1]);
  ASSERT_EQ(holder.reported(), std::vector<int>{1});
  std::filesystem::remove(f.dir.file(kLockName));

  ForkedUser inside([&](ForkedUser::Line& line) {
    OtherUser user(f, 3);
    if (!user.engine.Defin(user.options).ok() || !user.engine.Locks(kOpBusyK, engine::kEnterCycle).ok()) return 2;
    line.report({1});
    if (!line.awaitFinish()) return 3;
    return user.engine.Locks(kOpBusyK, engine::kLeaveCycle).ok() && user.engine.EndP().ok() ? 0 : 4;
  });
  ASSERT_EQ(inside.reported(), std::vector<int>{1});

  // The close begins: it either waits, and says so, or has removed a file.
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  char said = 0;
  ASSERT_EQ(::read(closing[0], &said, 1), 1);
  EXPECT_EQ(said, 'w') << "the close did not wait for the user inside";
  EXPECT_TRUE(std::filesystem::exists(f.dir.file(kLockName)));
  EXPECT_EQ(anotherUserGetsIn(f, 4), 0) << "a third user got in while another is inside";

  EXPECT_EQ(inside.finish(), 0);
  EXPECT_EQ(holder.finish(), 0);
  ::close(go[1]);
  ::close(closing[0]);
  EXPECT_FALSE(std::filesystem::exists(f.dir.file(kLockName)));
  for (const std::string& p : checkDatabase(f.path, {.closed = true})) ADD_FAILURE() << p;
}

// A holder killed inside a change leaves its mark; an enter that fails (here
// on a header damaged meanwhile) must leave the mark for the holder that
// repairs, so that the next user's cycle still puts the file right.
TEST(LockFile, AFailedEnterLeavesAKilledHoldersMark) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  for (int n : {10, 20, 30}) ASSERT_EQ(f.write(n, 1, {1}, "first " + std::to_string(n)), 0);
  const DbLayout l = f.engine.layout();
  ForkedUser killed([&](ForkedUser::Line& line) {
    OtherUser user(f, 5);
    RecordEngine& e = user.engine;
    if (!e.Defin(user.options).ok() || !e.Locks(kOpWrit, engine::kEnterCycle).ok() || e.MarkStructuralChange() != 0)
      return 2;
    // What Writ has done of a new record 50 when it is killed.
    Block record{};
    setRecordClass(record, 1);
    setRecordNumber(record, 50);
    setKeyWord(record, 1, 2);
    writeRecord(f.path, l.dataSlotRecord(4), record);
    Block block = readRecord(f.path, l.atOffset);
    putAddressEntry(block, addressPosition(50, l.minKey).entryIndex, 4);
    writeRecord(f.path, l.atOffset, block);
    line.report({1});
    ::pause();
    return 0;
  });
  ASSERT_EQ(killed.reported(), std::vector<int>{1});
  killed.kill();

  const Block sound = readRecord(f.path, 1);
  patchHeader(f.path, [](PeriodHeader& h) { h.put(hdr::Records, -7); });
  EXPECT_TRUE(f.engine.Locks(kOpBusyK, engine::kEnterCycle).refused());
  EXPECT_EQ(f.messages.shown.size(), 1u);
  writeRecord(f.path, 1, sound);

  // The next user's open finds the mark and repairs.
  EXPECT_EQ(runInChild([&] {
              OtherUser user(f, 2);
              return user.engine.Defin(user.options).ok() && user.engine.EndP().ok() && user.boxes.empty() ? 0 : 2;
            }),
            0);
  for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
  f.messages.shown.clear();
  for (int n : {10, 20, 30}) {
    ASSERT_TRUE(f.engine.ReadK(n).ok()) << n;
    EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 8), "first " + std::to_string(n));
  }
}

}  // namespace
}  // namespace engine_test
