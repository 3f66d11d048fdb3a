// Key search through the bitmaps, and key names.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/os/cp1251.h"
#include "shared/engine/key_bitmap.h"
#include "shared/text/code_page.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;

// Writes five records across three bitmap pages and compares the numbers that key searches return
// with fixed lists; a last test reads key names. SetUp fills a fresh fixture for each test, so
// changed scan settings, bits and filters don't carry over. Searches go through walk, which relies
// on the engine to keep its place between NextByKeys calls.
class KeySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
    ASSERT_EQ(f.write(10, 1, {5}, "ABCdef"), 0);
    ASSERT_EQ(f.write(20, 1, {5, 12}, "ABCxyz"), 0);
    ASSERT_EQ(f.write(4000, 1, {0, 0, 12, 5}, "XYZabc"), 0);  // page 1
    ASSERT_EQ(f.write(8000, 2, {12}, "ABCqqq"), 0);           // page 2
    ASSERT_EQ(f.write(30, 1, {7}, "ABCzzz"), 0);
  }
  // Collects record numbers while the outcome is 0. Outcome 1 is the normal end; another code
  // fails the test, but what was found is still returned.
  std::vector<int> walk(int k1, int k2, int k3, int mode) {
    std::vector<int> found;
    int result;
    while ((result = f.engine.NextByKeys(k1, k2, k3, mode).outcome()) == 0)
      found.push_back(recordNumber(f.engine.record()));
    EXPECT_EQ(result, 1);
    return found;
  }
  EngineFixture f;
};

TEST_F(KeySearch, CombinesBitmapsAndChecksTheRecords) {
  EXPECT_EQ(walk(5, 5, 5, 1), (std::vector<int>{10, 20, 4000}));
  // Key 5 sits in word 1 of record 20 and in word 4 of record 4000, so the word position doesn't
  // matter; 10 lacks key 12 and 8000 lacks key 5.
  EXPECT_EQ(walk(5, 12, 5, 1), (std::vector<int>{20, 4000}));
  EXPECT_EQ(walk(5, 12, 12, 0), (std::vector<int>{10, 20, 4000, 8000}));
  EXPECT_EQ(walk(5, 12, 12, 2), (std::vector<int>{20, 4000})) << "AND of the bitmaps, looser record check";
  EXPECT_TRUE(f.engine.NextByKeys(5, 0, 5, 1).refused());
  EXPECT_TRUE(f.engine.NextByKeys(5, 21, 5, 1).refused()) << "above bitmapKeys";
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(KeySearch, BackwardsAndFromAStartPosition) {
  f.engine.setScanBackward(1);
  EXPECT_EQ(walk(12, 12, 12, 1), (std::vector<int>{8000, 4000, 20}));
  f.engine.setScanBackward(0);
  // The start number itself is excluded: 10 has key 5 but isn't returned.
  f.engine.setScanStart(10);
  EXPECT_EQ(walk(5, 5, 5, 1), (std::vector<int>{20, 4000}));
}

TEST_F(KeySearch, ABitOfADeletedRecordIsPassedOver) {
  // A bit left behind for a number that no longer exists.
  const int page = f.engine.layout().bitmapPageRecord(5, 0);
  Block b = readRecord(f.path, page);
  // Bits count from 0 and numbers from 1, so number 15 is bit 14 of page 0.
  putBit(b, 15 - 1, true);
  writeRecord(f.path, page, b);
  f.engine.setKeyScanValid(0);
  EXPECT_EQ(walk(5, 5, 5, 1), (std::vector<int>{10, 20, 4000}));
}

TEST_F(KeySearch, AWriteDuringTheWalkRestartsItUnlessAStartIsGiven) {
  ASSERT_TRUE(f.engine.NextByKeys(5, 5, 5, 1).ok());
  ASSERT_EQ(recordNumber(f.engine.record()), 10);
  ASSERT_EQ(f.write(25, 1, {5}), 0);
  f.engine.setScanStart(10);
  EXPECT_EQ(walk(5, 5, 5, 1), (std::vector<int>{20, 25, 4000}));
}

TEST_F(KeySearch, TextFilter) {
  Block& filter = f.engine.area(0);
  // The filter holds a position, a length and the text; record 4000 has both keys but drops out
  // because its payload starts with XYZ.
  putInt16(filter, 0, 17);
  putInt16(filter, 2, 3);
  putText(filter, 4, 3, "ABC");
  EXPECT_EQ(walk(5, 12, 12, 0), (std::vector<int>{10, 20, 8000}));
  // A filter reaching past the record compares only what the record holds.
  putInt16(filter, 0, 510);
  putInt16(filter, 2, 400);
  putText(filter, 4, 3, "   ");
  EXPECT_EQ(walk(5, 12, 12, 0), (std::vector<int>{10, 20, 4000, 8000}));
  putInt16(filter, 0, 0);
}

TEST_F(KeySearch, KeyNamesAndCounts) {
  const std::string name = f.engine.ReadKeyName(1);
  std::string expected = "Администрация"_cp;
  text::WinToDosCyrillic(expected);
  expected.resize(20, ' ');
  EXPECT_EQ(name, expected) << "names come as stored, in the DOS layout";
  EXPECT_EQ(f.engine.ReadKeyName(5), std::string(20, ' ')) << "a name whose first byte is 0";
  EXPECT_EQ(f.engine.keyNameCount(), 3);
  EXPECT_EQ(f.engine.ReadKeyName(13), std::string(20, ' ')) << "above Groups";
  // The count follows the latest ReadKeyName call: 3 after key 5, 0 after a key above Groups.
  EXPECT_EQ(f.engine.keyNameCount(), 0);
  EXPECT_EQ(f.engine.ReadKeyName(0), std::string(20, ' '));
}

}  // namespace
}  // namespace engine_test
