// A disk that fails part-way through an operation. Another user's process
// runs each engine operation with one of its writes, syncs or truncations
// failing (EIO, then ENOSPC), through the seam of platform/os, once for each
// of them in turn. The failure must reach the user, and the next user's lock
// cycle must find the file whole - a change left part-way is put right as
// after a kill - with every other record as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "engine_fixture.h"
#include "platform/os/io_calls.h"
#include "shared/engine/check_database.h"
#include "support/forked_user.h"

namespace engine_test {
namespace {

using namespace engine;
using testing_support::ForkedUser;

struct Stored {
  int n;
  std::vector<int> keys;
  const char* payload;
};
// Key value 2 of 4000 lies on a later bitmap page than that of 20.
const Stored kStored[] = {{10, {1}, "ten"}, {20, {2}, "twenty"}, {30, {3, 5}, "thirty"}, {4000, {2}, "four thousand"}};
constexpr int kReserved = 60;

using Boxes = std::vector<std::string>;

struct Operation {
  const char* name;
  int target;  // the record it may change, 0 none
  // Runs it as user `e`; true when the user is told of a failure, by the
  // outcome or by a message (in `boxes`).
  std::function<bool(RecordEngine& e, const Boxes& boxes)> run;
};

Status writeAs(RecordEngine& e, int n, std::vector<int> keys, const std::string& payload) {
  Block& area = e.area(1);
  area.fill(' ');
  setRecordClass(area, 1);
  setRecordNumber(area, n);
  for (int i = 1; i <= kKeyWords; ++i)
    setKeyWord(area, i, i <= static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(i - 1)] : 0);
  putText(area, kPayloadOffset, payload.size(), payload);
  return e.Writ(n, 1);
}

const Operation kOperations[] = {
    {"Writ of a new record", 50,
     [](RecordEngine& e, const Boxes& boxes) {
       return !writeAs(e, 50, {3, 4}, "fifty").ok() || !boxes.empty();
     }},
    {"Writ that moves key bits", 20,
     [](RecordEngine& e, const Boxes& boxes) {
       return !writeAs(e, 20, {7, 2}, "twenty again").ok() || !boxes.empty();
     }},
    {"Writ of a status mark", 20,
     [](RecordEngine& e, const Boxes& boxes) {
       return !writeAs(e, 20, {2, 0, 0, 0, 0, 0x2B2B}, "twenty marked").ok() || !boxes.empty();
     }},
    {"Delete that moves the last record", 10,
     [](RecordEngine& e, const Boxes& boxes) { return !e.Delete(10).ok() || !boxes.empty(); }},
    {"Delete of the last record", 4000,
     [](RecordEngine& e, const Boxes& boxes) { return !e.Delete(4000).ok() || !boxes.empty(); }},
    {"NextK", 0,
     [](RecordEngine& e, const Boxes& boxes) { return e.NextK(100, 200, 1).number == 0 || !boxes.empty(); }},
    {"BusyK", 0, [](RecordEngine& e, const Boxes& boxes) { return !e.BusyK(70).ok() || !boxes.empty(); }},
    {"FreeK", 0,
     [](RecordEngine& e, const Boxes& boxes) {
       e.FreeK(kReserved);
       return !boxes.empty();
     }},
    {"LockR", 0,
     [](RecordEngine& e, const Boxes& boxes) { return !e.LockR(20, engine::kTryRecordOnce).ok() || !boxes.empty(); }},
};

// The stored records, a reservation, and the test's own connection open.
void prepare(EngineFixture& f) {
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  for (const Stored& s : kStored) ASSERT_EQ(f.write(s.n, 1, s.keys, s.payload), 0);
  ASSERT_TRUE(f.engine.BusyK(kReserved).ok());
}

// Another user runs `op`; with `failing` > 0 the failing-th of its calls fails
// with `error`. Reports the calls the operation made and 1 when the user was
// told of a failure.
std::vector<int> runAsOtherUser(const EngineFixture& f, const Operation& op, long failing, int error) {
  ForkedUser user([&](ForkedUser::Line& line) {
    OtherUser other(f, 2, kit::Answer::No);
    RecordEngine& e = other.engine;
    e.setLockRetry(50, std::chrono::microseconds(100));
    if (!e.Defin(other.options).ok()) return 2;
    const long before = os::io::callsMade();
    if (failing > 0) os::io::failCall(before + failing, error);
    const bool told = op.run(e, other.boxes);
    line.report({static_cast<int>(os::io::callsMade() - before), told ? 1 : 0});
    return 0;
  });
  EXPECT_EQ(user.finish(), 0);
  return user.reported();
}

TEST(IoFault, EveryFailedWriteIsReportedAndTheNextUserFindsTheFileWhole) {
  int cases = 0;
  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.name);
    long calls = 0;
    {
      EngineFixture f;
      prepare(f);
      const std::vector<int> clean = runAsOtherUser(f, op, 0, 0);
      ASSERT_EQ(clean.size(), 2u);
      EXPECT_EQ(clean[1], 0) << "the operation fails without a fault";
      calls = clean[0];
      ASSERT_GT(calls, 0);
    }
    for (long failing = 1; failing <= calls; ++failing) {
      for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE("call " + std::to_string(failing) + " of " + std::to_string(calls) + ", errno " +
                     std::to_string(error));
        ++cases;
        EngineFixture f;
        prepare(f);
        const std::vector<int> faulted = runAsOtherUser(f, op, failing, error);
        ASSERT_EQ(faulted.size(), 2u);
        EXPECT_EQ(faulted[1], 1) << "the failure was not reported";

        // The next user's cycle, and the file as it leaves it.
        ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kEnterCycle).ok());
        ASSERT_TRUE(f.engine.Locks(kOpBusyK, engine::kLeaveCycle).ok());
        for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
        for (const Stored& s : kStored) {
          if (s.n == op.target) continue;
          ASSERT_TRUE(f.engine.ReadK(s.n).ok()) << s.n;
          EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, std::string(s.payload).size()), s.payload);
        }
        // A record the operation left in place is a whole record that a
        // delete removes for good.
        if (op.target != 0 && f.engine.ReadK(op.target).ok()) {
          ASSERT_TRUE(f.engine.Delete(op.target).ok());
          EXPECT_TRUE(f.engine.ReadK(op.target).refused());
          for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << "after the delete: " << p;
        }
        EXPECT_TRUE(f.messages.shown.empty());
      }
    }
  }
  std::printf("io faults: %d operations failed at each of their calls, %d cases\n",
              static_cast<int>(std::size(kOperations)), cases);
}

}  // namespace
}  // namespace engine_test
