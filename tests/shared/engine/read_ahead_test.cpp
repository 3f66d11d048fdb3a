// Records read in slot order outside lock cycles come many a transfer; what a
// reader may see of other users' and its own changes stays what a reader of
// one record at a time sees. Real processes on a real file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine_fixture.h"
#include "support/forked_user.h"

namespace engine_test {
namespace {

using namespace engine;
using testing_support::startChild;
using testing_support::waitChild;

constexpr int kRecords = 200;

std::string payloadOf(int n) { return "record " + std::to_string(n); }

// The read calls this process has made so far, as the system counts them.
long readCallsMade() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == "syscr:") return value;
  return -1;
}

// Records 1..kRecords, in slots 1..kRecords, the engine open and outside any
// lock cycle.
void fill(EngineFixture& f) {
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  for (int n = 1; n <= kRecords; ++n) ASSERT_EQ(f.write(n, 1, {1}, payloadOf(n)), 0) << n;
}

std::string readPayload(RecordEngine& engine, int n) {
  if (!engine.ReadK(n).ok()) return "(not read)";
  return getText(engine.record(), kPayloadOffset, payloadOf(n).size() + 6);
}

// Another user rewrites record n with `payload` and ends.
void otherUserWrites(const EngineFixture& f, int n, const std::string& payload) {
  const pid_t child = startChild([&]() {
    OtherUser user(f, 2);
    if (!user.engine.Defin(user.options).ok()) return 2;
    if (!user.write(n, 1, payload).ok()) return 3;
    return user.engine.EndP().ok() && user.boxes.empty() ? 0 : 4;
  });
  ASSERT_EQ(waitChild(child), 0);
}

TEST(ReadAhead, AWalkInOrderReadsManyRecordsATransferAndScatteredReadsPayNoMore) {
  struct Walk {
    const char* name;
    std::function<int(int)> numberAt;  // the i-th record read, i = 0..kRecords-1
    long mostReadCalls;
  };
  const Walk walks[] = {
      {"by number upwards", [](int i) { return i + 1; }, kRecords / 10},
      {"every other number, odd then even", [](int i) { return i < kRecords / 2 ? 2 * i + 1 : 2 * (i - kRecords / 2) + 2; },
       kRecords / 10},
      {"by number downwards", [](int i) { return kRecords - i; }, kRecords + 2},
      {"every seventh", [](int i) { return i * 7 % kRecords + 1; }, kRecords + 2},
  };
  EngineFixture f;
  fill(f);
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    const long before = readCallsMade();
    ASSERT_GE(before, 0);
    std::string wrong;
    for (int i = 0; i < kRecords; ++i) {
      const int n = walk.numberAt(i);
      if (readPayload(f.engine, n).find(payloadOf(n) + " ") != 0) wrong += " " + std::to_string(n);
    }
    const long calls = readCallsMade() - before - 1;  // the count's own read of /proc
    EXPECT_EQ(wrong, "");
    EXPECT_LE(calls, walk.mostReadCalls);
  }
  // ReadF goes through the slots the same way.
  const long before = readCallsMade();
  int direction = 1, read = 0;
  f.engine.setScanStart(0);
  while (f.engine.ReadF(direction).ok()) ++read;
  EXPECT_EQ(read, kRecords);
  EXPECT_LE(readCallsMade() - before - 1, kRecords / 10);
}

// After the walk has read 1..20 (the records read ahead reach past 30),
// something happens; the walk then goes on to 30, which must show `expected`.
TEST(ReadAhead, ALockCycleAWriteOrANewOpenForgetsWhatWasReadAhead) {
  struct Case {
    const char* name;
    const char* peerWrites;  // another user's payload of 30 before the event; null none
    std::function<void(EngineFixture&)> event;
    const char* expected;
  };
  const Case cases[] = {
      {"a lock cycle of ours", "peer's 30",
       [](EngineFixture& f) {
         LockCycle cycle(f.engine, 9);
         ASSERT_TRUE(cycle.entered());
         ASSERT_TRUE(cycle.leave().ok());
       },
       "peer's 30"},
      {"a record lock taken", "peer's 30",
       [](EngineFixture& f) { ASSERT_TRUE(f.engine.LockR(30, kWaitForRecord).ok()); }, "peer's 30"},
      {"a write of ours", nullptr, [](EngineFixture& f) { ASSERT_EQ(f.write(30, 1, {1}, "our 30"), 0); }, "our 30"},
      {"a close and a new open", "peer's 30",
       [](EngineFixture& f) {
         ASSERT_TRUE(f.engine.EndP().ok());
         ASSERT_TRUE(f.engine.Defin(f.options).ok());
       },
       "peer's 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    fill(f);
    for (int n = 1; n <= 20; ++n) ASSERT_EQ(readPayload(f.engine, n), payloadOf(n) + "      ");
    if (c.peerWrites != nullptr) otherUserWrites(f, 30, c.peerWrites);
    c.event(f);
    for (int n = 21; n < 30; ++n) ASSERT_EQ(readPayload(f.engine, n), payloadOf(n) + "      ");
    EXPECT_EQ(readPayload(f.engine, 30).substr(0, std::string(c.expected).size()), c.expected);
    EXPECT_TRUE(f.messages.shown.empty());
  }
}

// Our record lock is taken first, the walk then reads past the record, and
// another user (not asking for the lock) rewrites it: our read of the locked
// record comes from the file.
TEST(ReadAhead, ARecordUnderOurRecordLockIsReadFromTheFile) {
  EngineFixture f;
  fill(f);
  ASSERT_TRUE(f.engine.LockR(30, kTryRecordOnce).ok());
  for (int n = 1; n <= 20; ++n) ASSERT_EQ(readPayload(f.engine, n), payloadOf(n) + "      ");
  otherUserWrites(f, 30, "peer's 30");
  for (int n = 21; n < 30; ++n) ASSERT_EQ(readPayload(f.engine, n), payloadOf(n) + "      ");
  EXPECT_EQ(readPayload(f.engine, 30).substr(0, 9), "peer's 30");
  // The record after it, not locked, may come from what was read ahead.
  EXPECT_EQ(readPayload(f.engine, 31), payloadOf(31) + "      ");
  ASSERT_TRUE(f.engine.LockR(30, kUnlockRecord).ok());
}

// A person and his month record side by side, read together right after the
// record before them: one transfer serves both, no run is started for them.
TEST(ReadAhead, TwoRecordsReadTogetherAfterTheOneBeforeThemCostOneTransfer) {
  EngineFixture f;
  fill(f);
  ASSERT_EQ(readPayload(f.engine, 1), payloadOf(1) + "      ");
  const long before = readCallsMade();
  ASSERT_GE(before, 0);
  ASSERT_TRUE(f.engine.ReadKBoth(2, 1, 3).ok());
  EXPECT_EQ(readCallsMade() - before - 1, 1);
  EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, payloadOf(3).size()), payloadOf(3));
}

}  // namespace
}  // namespace engine_test
