// Several users on one database, as real processes on a real file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "engine_fixture.h"
#include "shared/engine/check_database.h"
#include "support/forked_user.h"

namespace engine_test {
namespace {

using namespace engine;
using testing_support::ForkedUser;
using testing_support::startChild;
using testing_support::waitChild;

void writeLine(int fd, const std::string& line) {
  const std::string out = line + "\n";
  [[maybe_unused]] ssize_t ignored = ::write(fd, out.data(), out.size());
}

std::string readAll(int fd) {
  std::string all;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(n));
  return all;
}

TEST(MultiProcess, SixteenWritersUnderTheGlobalLock) {
  EngineFixture f;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  std::vector<pid_t> children;
  for (int slot = 1; slot <= 16; ++slot) {
    children.push_back(startChild([&, slot]() {
      close(pipeFds[0]);
      OtherUser user(f, slot);
      if (!user.engine.Defin(user.options).ok()) return 2;
      std::mt19937 rng(static_cast<unsigned>(slot));
      // Own numbers spread over address blocks and bitmap pages.
      for (int i = 0; i < 25; ++i) {
        const int n = slot + 16 * i * 22;
        const int key = 1 + static_cast<int>(rng() % 20);
        if (!user.write(n, key, "s" + std::to_string(slot) + "-" + std::to_string(i)).ok()) return 3;
        writeLine(pipeFds[1], "W " + std::to_string(n) + " " + std::to_string(key) + " s" + std::to_string(slot) + "-" +
                                  std::to_string(i));
        if (i % 4 == 3) {
          const int gone = slot + 16 * (i - 1) * 22;
          if (!user.engine.Delete(gone).ok()) return 4;
          writeLine(pipeFds[1], "D " + std::to_string(gone));
        }
      }
      if (!user.engine.EndP().ok()) return 5;
      return user.boxes.empty() ? 0 : 6;
    }));
  }
  close(pipeFds[1]);
  const std::string log = readAll(pipeFds[0]);
  close(pipeFds[0]);
  for (pid_t pid : children) EXPECT_EQ(waitChild(pid), 0);

  std::map<int, std::pair<int, std::string>> expected;
  std::istringstream in(log);
  std::string kind;
  while (in >> kind) {
    int n;
    in >> n;
    if (kind == "W") {
      int key;
      std::string payload;
      in >> key >> payload;
      expected[n] = {key, payload};
    } else {
      expected.erase(n);
    }
  }
  EXPECT_EQ(expected.size(), 16u * (25 - 6));
  for (const std::string& p : checkDatabase(f.path, {.closed = true})) ADD_FAILURE() << p;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  for (const auto& [n, record] : expected) {
    ASSERT_TRUE(f.engine.ReadK(n).ok()) << n;
    EXPECT_EQ(keyWord(f.engine.record(), 1), record.first);
    EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, record.second.size()), record.second);
  }
  EXPECT_EQ(readHeader(f.path).get(hdr::Records), static_cast<int>(expected.size()));
}

TEST(MultiProcess, AWriterKilledInsideALockCycle) {
  EngineFixture f;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = startChild([&]() {
    close(ready[0]);
    OtherUser user(f, 7);
    if (!user.engine.Defin(user.options).ok()) return 2;
    if (!user.write(70, 3, "killed").ok()) return 3;
    if (!user.engine.Locks(kOpWrit, engine::kEnterCycle).ok()) return 4;
    writeLine(ready[1], "in");
    pause();
    return 0;
  });
  close(ready[1]);
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  close(ready[0]);
  const std::string lock = f.dir.file("vr4-0526.lck");
  EXPECT_TRUE(os::fileExists(lock));
  kill(child, SIGKILL);
  EXPECT_EQ(waitChild(child), 128 + SIGKILL);
  EXPECT_TRUE(os::fileExists(lock)) << "the lock file is left behind";

  // The next enter takes the leftover without asking anybody.
  f.engine.setLockRetry(kLockAttempts, std::chrono::microseconds(1000));
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_TRUE(lockIsFree(lock));
  ASSERT_TRUE(f.engine.ReadK(70).ok());
  EXPECT_EQ(readHeader(f.path).get(hdr::StateWord), "O.K.");

  // The killed slot's next open finds that it wrote and never closed.
  const pid_t again = startChild([&]() {
    OtherUser user(f, 7);
    if (!user.engine.Defin(user.options).ok()) return 2;
    return user.engine.header().get(hdr::StateWord) == "WRIT" ? 0 : 3;
  });
  EXPECT_EQ(waitChild(again), 0);
  EXPECT_EQ(readHeader(f.path).get(hdr::StateWord), "WRIT");
  EXPECT_EQ(readHeader(f.path).get(hdr::SlotState, 7), 2);
  EXPECT_TRUE(checkDatabase(f.path).empty());
}

TEST(MultiProcess, ShortContentionNeverAsksButALongOneDoes) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);

  // Held for a tenth of a second: the other user waits and goes on unasked.
  ASSERT_TRUE(f.engine.Locks(9, engine::kEnterCycle).ok());
  const pid_t patient = startChild([&]() {
    OtherUser user(f, 2);
    user.engine.setLockRetry(kLockAttempts, std::chrono::microseconds(1000));
    if (!user.engine.Defin(user.options).ok()) return 2;
    if (!user.write(20, 1, "waited").ok()) return 3;
    user.engine.EndP().ignore();
    return user.boxes.empty() ? 0 : 4;
  });
  usleep(100 * 1000);
  ASSERT_TRUE(f.engine.Locks(9, engine::kLeaveCycle).ok());
  EXPECT_EQ(waitChild(patient), 0);

  // Held for good: after its attempts the other user is asked; Yes tries
  // again, No gives up with the lock's error text.
  ASSERT_TRUE(f.engine.Locks(9, engine::kEnterCycle).ok());
  const pid_t asked = startChild([&]() {
    close(ready[0]);
    OtherUser user(f, 3, kit::Answer::No);
    int questions = 0;
    testing_support::hookMessageBoxes(
        [&](std::string_view text, std::string_view title, kit::Buttons buttons, kit::Icon, int) {
          user.boxes.push_back(std::string(title) + "|" + std::string(text));
          if (buttons != kit::Buttons::YesNo) return kit::Answer::Ok;
          return ++questions == 1 ? kit::Answer::Yes : kit::Answer::No;
        });
    user.engine.setLockRetry(40, std::chrono::microseconds(500));
    const engine::Status result = user.engine.Defin(user.options);
    for (const std::string& b : user.boxes) writeLine(ready[1], b.substr(0, 40));
    return result.refused() && questions == 2 ? 0 : 10 + result.outcome();
  });
  close(ready[1]);
  const std::string shown = readAll(ready[0]);
  close(ready[0]);
  EXPECT_EQ(waitChild(asked), 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3) << shown;
  EXPECT_NE(shown.find("Locks    ; Err. 0000|"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Zunta Message|Err 0082  Defin "), std::string::npos) << shown;
  ASSERT_TRUE(f.engine.Locks(9, engine::kLeaveCycle).ok());
  EXPECT_EQ(readHeader(f.path).get(hdr::SlotState, 3), 0);
}

TEST(MultiProcess, LockRWaitsForAnotherUsersRecordLock) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  ASSERT_TRUE(f.engine.LockR(300, engine::kTryRecordOnce).ok());
  const pid_t waiter = startChild([&]() {
    OtherUser user(f, 4);
    if (!user.engine.Defin(user.options).ok()) return 2;
    const engine::Status result = user.engine.LockR(300, engine::kWaitForRecord);  // waits, with a growing pause
    const PeriodHeader h = user.engine.header();
    user.engine.EndP().ignore();
    if (!result.ok()) return 10 + result.outcome();
    return h.get(hdr::lockRecord, 1) == 300 && h.get(hdr::lockOwner, 1) == 4 && user.boxes.empty() ? 0 : 3;
  });
  usleep(150 * 1000);
  EXPECT_EQ(readHeader(f.path).get(hdr::lockOwner, 1), 1) << "still ours while the other waits";
  ASSERT_TRUE(f.engine.LockR(300, engine::kUnlockRecord).ok());
  EXPECT_EQ(waitChild(waiter), 0);
}

// A disk that refuses to grow the file: the new record's slot cannot be
// written, so nothing may count it.
TEST(MultiProcess, AFailedNewRecordWriteLeavesTheCountersAlone) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  ASSERT_EQ(f.write(10, 1, {1}), 0);
  ASSERT_TRUE(f.engine.EndP().ok());
  const pid_t child = startChild([&]() {
    OtherUser user(f, 2);
    if (!user.engine.Defin(user.options).ok()) return 2;
    signal(SIGXFSZ, SIG_IGN);
    struct stat st {};
    if (stat(f.path.c_str(), &st) != 0) return 3;
    const rlimit limit{static_cast<rlim_t>(st.st_size), static_cast<rlim_t>(st.st_size)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
    const engine::Status result = user.write(20, 1, "no room");
    if (!result.failed() || !result.hasCause()) return 10 + result.outcome();
    if (!user.write(10, 1, "in place").ok()) return 5;  // a rewrite needs no room
    return user.engine.EndP().ok() ? 0 : 6;
  });
  EXPECT_EQ(waitChild(child), 0);
  const PeriodHeader h = readHeader(f.path);
  EXPECT_EQ(h.get(hdr::Records), 1);
  EXPECT_EQ(h.get(hdr::slotsUsed), 1);
  EXPECT_EQ(h.get(hdr::lastSlotRecord), 10);
  for (const std::string& p : checkDatabase(f.path, {.closed = true})) ADD_FAILURE() << p;
  EXPECT_FALSE(os::fileExists(f.dir.file("vr4-0526.lck")));
}

// Address blocks remembered from earlier lock cycles serve a writer only while
// no other user has changed an address block, and never serve a reader
// outside a lock cycle.
TEST(MultiProcess, RememberedAddressBlocksGiveWayToAnotherUsersChanges) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  // Blocks 0 (numbers 1..256) and 1 (257..512), both remembered by the cycles.
  for (int n : {10, 300, 20, 310}) ASSERT_EQ(f.write(n, 1, {1}, "p" + std::to_string(n)), 0) << n;
  EXPECT_EQ(readHeader(f.path).get(hdr::addressCacheValid, 1), 1) << "our own block needs no re-read";
  ASSERT_TRUE(f.engine.ReadK(20).ok());  // the one cached block is now block 0

  // Another user moves 310 from slot 4 into slot 1 and gives slot 4 to 30.
  const pid_t child = startChild([&]() {
    OtherUser user(f, 2);
    if (!user.engine.Defin(user.options).ok()) return 2;
    if (!user.engine.Delete(10).ok()) return 3;
    if (!user.write(30, 2, "child 30").ok() || !user.write(400, 2, "child 400").ok()) return 4;
    return user.engine.EndP().ok() && user.boxes.empty() ? 0 : 5;
  });
  ASSERT_EQ(waitChild(child), 0);

  // A reader outside a lock cycle reads block 1 from the disk.
  ASSERT_TRUE(f.engine.ReadK(400).ok());
  EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 9), "child 400");
  // The writer's cycles see the cleared flag and read both blocks again: 310
  // is rewritten in slot 1 (not refused for the record of 30 in slot 4), 30
  // in place (not given a second slot), and 10 is new.
  for (int n : {310, 30, 10}) ASSERT_EQ(f.write(n, 1, {1}, "again " + std::to_string(n)), 0) << n;
  EXPECT_TRUE(f.messages.shown.empty());
  const PeriodHeader h = readHeader(f.path);
  EXPECT_EQ(h.get(hdr::Records), 6);
  EXPECT_EQ(h.get(hdr::lastSlotRecord), 10);
  for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
  for (int n : {310, 30, 10}) {
    const std::string payload = "again " + std::to_string(n);
    ASSERT_TRUE(f.engine.ReadK(n).ok()) << n;
    EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, payload.size()), payload);
  }
}

// The address entry of n as a lock cycle of `e` finds it: 99 when the cycle
// or the lookup fails.
int slotInACycle(RecordEngine& e, int n) {
  LockCycle cycle(e, kOpAdres);
  if (!cycle.entered() || !e.Adres(n).ok()) return 99;
  const int slot = e.currentSlot();
  return cycle.leave().ok() ? slot : 99;
}

// The reservations that programs which ended left behind are cleared inside
// the caller's lock cycle, as a change of address blocks: the blocks that
// the caller's cycles and another user's cycles remember give way to it.
TEST(MultiProcess, ClearedReservationsReachTheBlocksEveryUserRemembers) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  ASSERT_EQ(f.write(10, 1, {1}), 0);
  for (int n : {20, 300}) ASSERT_TRUE(f.engine.BusyK(n).ok()) << n;
  ForkedUser other([&](ForkedUser::Line& line) {
    OtherUser user(f, 2);
    if (!user.engine.Defin(user.options).ok()) return 2;
    line.report({slotInACycle(user.engine, 20)});
    if (!line.awaitFinish()) return 3;
    const int after = slotInACycle(user.engine, 20);
    return user.engine.EndP().ok() ? (after == 0 ? 0 : 4) : 5;
  });
  ASSERT_EQ(other.reported(), std::vector<int>{-1});

  EXPECT_EQ(f.engine.ClearReservations(), os::kIoBadRecord) << "outside a lock cycle";
  EXPECT_EQ(slotInACycle(f.engine, 20), -1);
  {
    LockCycle cycle(f.engine, kOpAdres);
    ASSERT_TRUE(cycle.entered());
    ASSERT_TRUE(f.engine.Adres(20).ok());
    ASSERT_EQ(f.engine.currentSlot(), -1);
    EXPECT_EQ(f.engine.ClearReservations(), os::kIoOk);
    ASSERT_TRUE(f.engine.Adres(20).ok());
    EXPECT_EQ(f.engine.currentSlot(), 0) << "the block this cycle remembers";
    ASSERT_TRUE(cycle.leave().ok());
  }
  EXPECT_EQ(other.finish(), 0) << "the block the other user's cycles remember";
  EXPECT_EQ(slotInACycle(f.engine, 300), 0);
  ASSERT_TRUE(f.engine.ReadK(10).ok());
  for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
  EXPECT_TRUE(f.messages.shown.empty());
}

}  // namespace
}  // namespace engine_test
