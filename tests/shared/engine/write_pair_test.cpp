// Two records written in one lock cycle.
#include <gtest/gtest.h>

#include <tuple>

#include "engine_fixture.h"
#include "platform/os/cp1251.h"
#include "shared/engine/check_database.h"
#include "support/forked_user.h"
#include "support/message_hook.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;

void prepare(RecordEngine& e, int n, int c, int key, const std::string& payload) {
  Block& area = e.area(c);
  area.fill(' ');
  setRecordClass(area, c);
  setRecordNumber(area, n);
  setKeyWord(area, 1, key);
  putText(area, kPayloadOffset, payload.size(), payload);
}

TEST(WritBoth, WritesBothAsTwoWritsWouldAndCountsThemOnce) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  ASSERT_EQ(f.write(30, 1, {2}, "old 30"), 0);
  // A new record and a rewrite whose key moves: both change the bitmaps.
  prepare(f.engine, 40, 2, 1, "new 40");
  prepare(f.engine, 30, 1, 3, "new 30");
  ASSERT_TRUE(f.engine.WritBoth(40, 2, 30, 1).ok());
  EXPECT_EQ(readHeader(f.path).get(hdr::Records), 2);
  for (const auto& [n, c, payload] : {std::tuple{40, 2, "new 40"}, std::tuple{30, 1, "new 30"}}) {
    ASSERT_TRUE(f.engine.ReadK(n).ok()) << n;
    EXPECT_EQ(recordClass(f.engine.record()), c);
    EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 6), payload);
  }
  f.engine.setKeyScanValid(0);
  ASSERT_TRUE(f.engine.NextByKeys(3, 3, 3, 1).ok());
  EXPECT_EQ(recordNumber(f.engine.record()), 30);
  f.engine.setKeyScanValid(0);
  EXPECT_FALSE(f.engine.NextByKeys(2, 2, 2, 1).ok()) << "the old key's bit is cleared";
  for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
  EXPECT_TRUE(lockIsFree(os::joinPath(f.dir.path(), os::trimmedName(f.engine.lockFileName()))));
  EXPECT_TRUE(f.messages.shown.empty());
}

// A refused second write leaves the first written; its messages are shown
// once the cycle is left, so that nobody waits for the lock behind them.
TEST(WritBoth, ARefusalIsShownWithTheLockFree) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  const std::string lockFile = os::joinPath(f.dir.path(), os::trimmedName(f.engine.lockFileName()));
  std::vector<std::pair<std::string, bool>> shown;
  testing_support::hookMessageBoxes([&](std::string_view text, std::string_view, kit::Buttons, kit::Icon, int) {
    shown.emplace_back(std::string(text), lockIsFree(lockFile));
    return kit::Answer::Ok;
  });
  prepare(f.engine, 50, 1, 1, "first 50");
  const Status s = f.engine.WritBoth(50, 1, 60, 7);
  EXPECT_TRUE(s.refused());
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].first.find("Зададени странни <Ключ> или <Буфер>"_cp.str()), std::string::npos) << shown[0].first;
  for (const auto& [text, free] : shown) EXPECT_TRUE(free) << text;
  EXPECT_TRUE(f.engine.ReadK(50).ok());
  EXPECT_TRUE(f.engine.ReadK(60).refused());
  EXPECT_EQ(readHeader(f.path).get(hdr::Records), 1);

  // A refused first write: the second is not written.
  shown.clear();
  prepare(f.engine, 70, 1, 1, "first 70");
  EXPECT_TRUE(f.engine.WritBoth(80, 7, 70, 1).refused());
  for (const auto& [text, free] : shown) EXPECT_TRUE(free) << text;
  EXPECT_TRUE(f.engine.ReadK(70).refused());
  for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
}

// The pair's first write reads its neighbours with its own slot; what it
// read serves that cycle only. Another user's rewrite of the neighbour after
// the pair (its key moving from 2 to 3) is what the next write replaces: the
// bit it clears is 3, not the 2 the pair read.
TEST(WritBoth, AnotherUsersWriteAfterThePairIsSeen) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  ASSERT_EQ(f.write(30, 1, {2}, "person"), 0);
  ASSERT_EQ(f.write(31, 2, {2}, "month"), 0);
  prepare(f.engine, 31, 2, 2, "month 1");
  prepare(f.engine, 30, 1, 2, "person 1");
  ASSERT_TRUE(f.engine.WritBoth(31, 2, 30, 1).ok());
  EXPECT_EQ(testing_support::runInChild([&] {
              OtherUser user(f, 2);
              return user.engine.Defin(user.options).ok() && user.write(30, 3, "peer").ok() && user.engine.EndP().ok()
                         ? 0
                         : 2;
            }),
            0);
  ASSERT_EQ(f.write(30, 1, {4}, "person 2"), 0);
  for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
  for (const int key : {3, 4}) {
    f.engine.setKeyScanValid(0);
    const bool found = f.engine.NextByKeys(key, key, key, 1).ok();
    EXPECT_EQ(found, key == 4) << key;
  }
  EXPECT_TRUE(f.messages.shown.empty());
}

}  // namespace
}  // namespace engine_test
