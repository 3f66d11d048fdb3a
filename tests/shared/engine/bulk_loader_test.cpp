// The bulk load of a working copy against the same records written one Writ
// at a time: the two files must be the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine_fixture.h"
#include "shared/engine/bulk_loader.h"
#include "support/whole_file.h"

namespace engine_test {
namespace {

struct Load {
  int n = 0;
  int c = 1;
  std::vector<int> keys;
};

using testing_support::readFile;

void prepare(engine::RecordEngine& e, const Load& load) {
  engine::Block& area = e.area(static_cast<std::size_t>(load.c));
  area.fill(' ');
  engine::setRecordClass(area, load.c);
  engine::setRecordNumber(area, load.n);
  for (int i = 1; i <= engine::kKeyWords; ++i)
    engine::setKeyWord(area, i,
                       i <= static_cast<int>(load.keys.size()) ? load.keys[static_cast<std::size_t>(i - 1)] : 0);
  engine::putText(area, engine::kPayloadOffset, 10, "N" + std::to_string(load.n));
}

// Numbers over all three bitmap pages in a shuffled order, keys in and out
// of the key range, repeated in one record, and now and then a record that
// Writ must decide: a number already loaded, one beyond MaxKey, a class the
// file does not have.
std::vector<Load> sample(int count) {
  std::mt19937 random(16);
  std::vector<int> numbers;
  for (int n = 1; n <= 9000; n += 9000 / count) numbers.push_back(n);
  std::shuffle(numbers.begin(), numbers.end(), random);
  std::vector<Load> loads;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    Load load{numbers[i], 1 + static_cast<int>(i % 2), {}};
    for (int k = 0; k < engine::kKeyWords; ++k) load.keys.push_back(static_cast<int>(random() % 24) - 1);
    if (i % 5 == 0) load.keys[1] = load.keys[0];
    loads.push_back(load);
    if (i == 100) loads.push_back({numbers[7], 1, {3, 4, 21}});
    if (i == 200) loads.push_back({9001, 1, {1}});
    if (i == 300) loads.push_back({numbers[0], 0, {2}});
  }
  return loads;
}

TEST(BulkLoader, LeavesTheSameBytesAsOneWritPerRecord) {
  const std::vector<Load> loads = sample(500);
  EngineFixture byWrit;
  EngineFixture byLoad;
  ASSERT_EQ(byWrit.created, 0);
  ASSERT_EQ(byLoad.created, 0);
  ASSERT_TRUE(byWrit.engine.Defin(byWrit.options).ok());
  ASSERT_TRUE(byLoad.engine.Defin(byLoad.options).ok());

  std::vector<int> writResults;
  for (const Load& load : loads) {
    prepare(byWrit.engine, load);
    writResults.push_back(byWrit.engine.Writ(load.n, load.c).outcome());
  }
  // The message boxes of both go to the recorder made last.
  const std::size_t writBoxes = byLoad.messages.shown.size();
  std::vector<int> loadResults;
  {
    engine::BulkLoader loader(byLoad.engine);
    for (const Load& load : loads) {
      prepare(byLoad.engine, load);
      loadResults.push_back(loader.add(load.n, load.c).outcome());
    }
    EXPECT_TRUE(loader.finish().ok());
  }
  EXPECT_EQ(loadResults, writResults);
  EXPECT_GT(writBoxes, 0U);
  EXPECT_EQ(byLoad.messages.shown.size(), 2 * writBoxes);
  // Both connections read back what they loaded before they close.
  for (int n : {loads[0].n, loads[250].n, loads[450].n}) {
    ASSERT_TRUE(byLoad.engine.ReadK(n).ok());
    EXPECT_EQ(engine::recordNumber(byLoad.engine.record()), n);
    ASSERT_TRUE(byWrit.engine.ReadK(n).ok());
  }
  EXPECT_TRUE(byWrit.engine.EndP().ok());
  EXPECT_TRUE(byLoad.engine.EndP().ok());

  const std::string expected = readFile(byWrit.path);
  const std::string actual = readFile(byLoad.path);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(actual[i], expected[i]) << "first difference at byte " << i << ", record " << i / 512 + 1;
}

TEST(BulkLoader, NothingToLoadTouchesNothing) {
  EngineFixture f;
  ASSERT_TRUE(f.engine.Defin(f.options).ok());
  const std::string before = readFile(f.path);
  {
    engine::BulkLoader loader(f.engine);
    EXPECT_TRUE(loader.finish().ok());
  }
  EXPECT_EQ(readFile(f.path), before);
}

}  // namespace
}  // namespace engine_test
