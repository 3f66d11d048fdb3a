// A random sequence of writes, deletes and reservations checked against a
// model of the database, with the invariant check after every step.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "engine_fixture.h"
#include "shared/engine/check_database.h"

namespace engine_test {
namespace {

using namespace engine;

// Runs up to 400 random operations on the engine and mirrors them in two containers, a map of
// written records and a set of reserved numbers, which say what the engine must answer next. After
// a step that did something, the file is checked for consistency and its record count compared
// with the map; at the end the records are read back. The fixed seed repeats the same draws, so a
// failing step can be reproduced with the same standard library.
struct ModelRecord {
  int recordClass = 1;
  std::vector<int> keys;
  std::string payload;
};

// Numbers on both sides of address-block and bitmap-page boundaries.
int pickNumber(std::mt19937& rng) {
  static const int kAround[] = {1, 256, 3920, 7840, 9000};
  std::uniform_int_distribution<int> near(0, 4), offset(-4, 4), any(1, 9000), choice(0, 2);
  if (choice(rng) == 0) return any(rng);
  // Two draws in three land within 4 of a listed number. Clamping turns 1 - 4 = -3 into 1 and 9004
  // into 9000.
  return std::clamp(kAround[near(rng)] + offset(rng), 1, 9000);
}

std::vector<int> pickKeys(std::mt19937& rng) {
  std::uniform_int_distribution<int> key(0, 24), kind(0, 9);  // 21..24 have no bitmap
  std::vector<int> keys;
  for (int i = 0; i < kKeyWords; ++i) keys.push_back(kind(rng) < 3 ? 0 : key(rng));
  // 0x2020 is 8224, far above the bitmap keys, yet it must read back unchanged.
  if (kind(rng) == 0) keys[5] = 0x2020;  // a two-character mark
  return keys;
}

TEST(RandomSequence, MatchesTheModelAndKeepsTheInvariants) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  std::mt19937 rng(20260516);
  std::map<int, ModelRecord> records;
  std::set<int> reserved;
  std::uniform_int_distribution<int> op(0, 9), cls(1, 2);

  for (int step = 0; step < 400; ++step) {
    const int what = op(rng);
    std::string doing;
    if (what <= 4) {
      // Write a new or an existing record (existing ones keep their class).
      const int n =
          what == 0 && !records.empty() ? std::next(records.begin(), rng() % records.size())->first : pickNumber(rng);
      // The count test guards the lookup, because records[n] would insert an empty record for a
      // new number. Braces evaluate left to right, so the class is drawn before the keys.
      ModelRecord r{records.count(n) ? records[n].recordClass : cls(rng), pickKeys(rng), "p" + std::to_string(step)};
      ASSERT_EQ(f.write(n, r.recordClass, r.keys, r.payload), 0) << step;
      records[n] = r;
      // A written number is no longer a reservation, which keeps the two containers disjoint.
      reserved.erase(n);
      doing = "write " + std::to_string(n);
    } else if (what <= 6) {
      const int n =
          !records.empty() && what == 5 ? std::next(records.begin(), rng() % records.size())->first : pickNumber(rng);
      // Deleting an absent number must succeed too, and a reservation on it stays, so the set
      // isn't touched.
      ASSERT_TRUE(f.engine.Delete(n).ok()) << step;
      records.erase(n);
      doing = "delete " + std::to_string(n);
    } else if (what == 7) {
      const int n = pickNumber(rng);
      const bool taken = records.count(n) || reserved.count(n);
      const engine::Status busy = f.engine.BusyK(n);
      ASSERT_TRUE(taken ? busy.refused() : busy.ok()) << step;
      if (!taken) reserved.insert(n);
      doing = "reserve " + std::to_string(n);
    } else if (what == 8) {
      const int from = pickNumber(rng);
      int expected = 0;
      // The search starts after from and stops at 9000: from 8995 it covers 8996 to 9000, and from
      // 9000 it covers nothing, so 0 is expected.
      for (int k = from + 1; k <= std::min(from + 20, 9000); ++k)
        if (!records.count(k) && !reserved.count(k)) {
          expected = k;
          break;
        }
      ASSERT_EQ(f.engine.NextK(from, from + 20, 1).number, expected) << step;
      if (expected) reserved.insert(expected);
      doing = "next free after " + std::to_string(from);
    } else {
      if (reserved.empty()) continue;
      const int n = *std::next(reserved.begin(), rng() % reserved.size());
      f.engine.FreeK(n);
      reserved.erase(n);
      doing = "free " + std::to_string(n);
    }
    for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << "step " << step << " (" << doing << "): " << p;
    const PeriodHeader h = readHeader(f.path);
    ASSERT_EQ(h.get(hdr::Records), static_cast<int>(records.size())) << step;
    // Problems from checkDatabase are added without stopping, so all of them are printed before
    // the run ends here.
    if (HasFailure()) return;
  }
  // Every record of the model reads back as written; every other number is absent.
  for (const auto& [n, r] : records) {
    ASSERT_TRUE(f.engine.ReadK(n).ok()) << n;
    EXPECT_EQ(recordClass(f.engine.record()), r.recordClass);
    for (int i = 1; i <= kKeyWords; ++i)
      EXPECT_EQ(keyWord(f.engine.record(), i), r.keys[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, r.payload.size()), r.payload);
  }
  for (int n = 1; n <= 9000; n += 37) {
    // Reserved numbers can be among those tried: a reservation alone must not be readable as a
    // record.
    if (records.count(n) == 0) {
      EXPECT_TRUE(f.engine.ReadK(n).refused()) << n;
    }
  }
  EXPECT_TRUE(f.messages.shown.empty());
}

}  // namespace
}  // namespace engine_test
