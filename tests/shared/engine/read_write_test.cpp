// Reading, writing, deleting and reserving records on a real file, with the
// invariant check after the changes.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/os/cp1251.h"
#include "shared/engine/address_block.h"
#include "shared/engine/check_database.h"
#include "shared/engine/engine_test_access.h"
#include "shared/engine/error_texts.h"
#include "shared/engine/key_bitmap.h"

namespace engine_test {
namespace {

using namespace engine;
using namespace cp1251::literals;

class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(f.created, 0);
    ASSERT_TRUE(f.engine.Defin(f.options).ok());
  }
  PeriodHeader header() { return readHeader(f.path); }
  void expectConsistent() {
    for (const std::string& p : checkDatabase(f.path)) ADD_FAILURE() << p;
  }
  int slotOf(int n) {
    const DbLayout& l = f.engine.layout();
    const AddressPosition p = addressPosition(n, l.minKey);
    return getAddressEntry(readRecord(f.path, l.atOffset + p.block), p.entryIndex);
  }
  int count(int k, int page) { return getBitCount(readRecord(f.path, f.engine.layout().bitmapPageRecord(k, page))); }
  // Another user of the same database, in slot 2 of this process.
  void openAsSecondUser(RecordEngine& other) {
    other.setWorkFolder(f.dir.path());
    ASSERT_TRUE(other
                    .Defin({.databaseName = f.engine.databaseName(),
                            .userSlot = 2,
                            .programId = "TiLo  ",
                            .reporter = testing_support::hookedReporter()})
                    .ok());
  }
  EngineFixture f;
};

TEST_F(Records, NewRecordTakesTheNextSlotAndReadsBack) {
  ASSERT_EQ(f.write(120, 1, {3, 7, 0, 0, 0, 0x2020}, "Иванов"_cp), 0);
  ASSERT_EQ(f.write(5000, 2, {3}), 0);
  const PeriodHeader h = header();
  EXPECT_EQ(h.get(hdr::Records), 2);
  EXPECT_EQ(h.get(hdr::slotsUsed), 2);
  EXPECT_EQ(h.get(hdr::highWaterSlot), 2);
  EXPECT_EQ(h.get(hdr::lastSlotRecord), 5000);
  EXPECT_EQ(h.get(hdr::SlotState, 1), 2);
  EXPECT_EQ(slotOf(120), 1);
  EXPECT_EQ(slotOf(5000), 2);
  EXPECT_EQ(count(3, 0), 2) << "page 0 holds the total of key 3";
  EXPECT_EQ(count(3, 1), 1) << "5000 lies on page 1";
  expectConsistent();

  f.engine.area(1).fill(0);
  ASSERT_TRUE(f.engine.ReadK(120).ok());
  EXPECT_EQ(recordNumber(f.engine.record()), 120);
  EXPECT_EQ(getText(f.engine.area(1), kPayloadOffset, 6), "Иванов"_cp.str());
  EXPECT_EQ(keyWord(f.engine.area(1), 6), 0x2020);
  EXPECT_EQ(f.engine.currentFileRecord(), f.engine.layout().rdOffset + 1);
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(Records, RewriteMovesChangedKeysBetweenBitmaps) {
  ASSERT_EQ(f.write(4000, 1, {3, 3, 9}), 0);  // page 1 of every key
  EXPECT_EQ(count(3, 0), 1);
  EXPECT_EQ(count(3, 1), 1);
  // The key word that was 3 becomes 7; the other 3 stays, so the bit of 3 stays.
  ASSERT_EQ(f.write(4000, 1, {7, 3, 9}), 0);
  EXPECT_EQ(count(3, 1), 1);
  EXPECT_EQ(count(7, 0), 1);
  EXPECT_EQ(count(7, 1), 1);
  ASSERT_EQ(f.write(4000, 1, {7, 7, 9}), 0);
  EXPECT_EQ(count(3, 0), 0);
  EXPECT_EQ(count(3, 1), 0);
  // Two key words trading their values keep both bits.
  ASSERT_EQ(f.write(4000, 1, {9, 7, 7}), 0);
  ASSERT_EQ(f.write(4000, 1, {7, 9, 7}), 0);
  EXPECT_EQ(count(7, 0), 1);
  EXPECT_EQ(count(9, 0), 1);
  EXPECT_EQ(header().get(hdr::Records), 1);
  expectConsistent();
}

TEST_F(Records, RefusedWritesChangeNothing) {
  ASSERT_EQ(f.write(10, 1, {1}), 0);
  const Block before = readRecord(f.path, f.engine.layout().dataSlotRecord(1));
  struct Case {
    int n, c;
  };
  for (Case c : {Case{11, 3}, Case{11, 0}, Case{9001, 1}, Case{0, 1}}) {
    f.messages.clear();
    EXPECT_TRUE(f.engine.Writ(c.n, c.c).refused());
    ASSERT_EQ(f.messages.shown.size(), 2u);
    EXPECT_EQ(f.messages.shown[0].title, "WRIT");
    EXPECT_EQ(f.messages.shown[0].text,
              "Зададени странни <Ключ> или <Буфер>"_cp.str() + formatInt(c.n, 8) + formatInt(c.c, 8));
    EXPECT_EQ(f.messages.shown[0].text.size(), 51u);
    EngineMessage m = NewDatabase::engineMessages()[1];
    for (std::string& line : m.lines) line.resize(static_cast<std::size_t>(m.lineLength), ' ');
    EXPECT_EQ(f.messages.shown[1].text, m.lines[0] + "\r\n" + m.lines[1] + "\r\n" + m.lines[2]);
    EXPECT_EQ(EngineTestAccess::session(f.engine).resultCode, 0);
  }
  EXPECT_EQ(header().get(hdr::Records), 1);
  EXPECT_EQ(readRecord(f.path, f.engine.layout().dataSlotRecord(1)), before);
  expectConsistent();
}

TEST_F(Records, ForeignRecordInTheSlotIsRefused) {
  ASSERT_EQ(f.write(10, 1, {1}), 0);
  const int slotRecord = f.engine.layout().dataSlotRecord(1);
  Block stored = readRecord(f.path, slotRecord);
  setRecordNumber(stored, 12);
  writeRecord(f.path, slotRecord, stored);
  EXPECT_EQ(f.write(10, 1, {2}), 1);
  ASSERT_EQ(f.messages.shown.size(), 3u);
  EXPECT_EQ(f.messages.shown[0].text, "Намерени в БУФЕРА <Ключ> и <Буфер>      12       1"_cp.str());
  EXPECT_EQ(f.messages.shown[0].text.size(), 50u);
  EXPECT_EQ(readRecord(f.path, slotRecord), stored);
}

TEST_F(Records, DeleteKeepsSlotsDense) {
  for (int n : {100, 200, 300}) ASSERT_EQ(f.write(n, 1, {n / 100}), 0);
  // Slot 1 of three: the record of slot 3 moves into slot 1.
  ASSERT_TRUE(f.engine.Delete(100).ok());
  PeriodHeader h = header();
  EXPECT_EQ(h.get(hdr::Records), 2);
  EXPECT_EQ(h.get(hdr::highWaterSlot), 3);
  EXPECT_EQ(slotOf(300), 1);
  EXPECT_EQ(slotOf(100), 0);
  EXPECT_EQ(h.get(hdr::lastSlotRecord), 200);
  EXPECT_EQ(recordNumber(f.engine.record()), 200) << "the record of the new last slot";
  EXPECT_TRUE(f.engine.ReadK(100).refused());
  expectConsistent();
  // The record in the last slot: nothing moves.
  ASSERT_TRUE(f.engine.Delete(200).ok());
  EXPECT_EQ(slotOf(300), 1);
  EXPECT_EQ(header().get(hdr::lastSlotRecord), 300);
  expectConsistent();
  // The only record.
  ASSERT_TRUE(f.engine.Delete(300).ok());
  h = header();
  EXPECT_EQ(h.get(hdr::Records), 0);
  EXPECT_EQ(h.get(hdr::slotsUsed), 0);
  EXPECT_EQ(h.get(hdr::lastSlotRecord), 0);
  expectConsistent();
  // Nothing to delete.
  EXPECT_TRUE(f.engine.Delete(300).ok());
  EXPECT_TRUE(f.engine.Delete(9001).ok());
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(Records, ReservationLifecycle) {
  ASSERT_EQ(f.write(1, 1, {1}), 0);
  ASSERT_EQ(f.write(2, 1, {1}), 0);
  EXPECT_EQ(f.engine.NextK(0, 100, 1).number, 3);
  EXPECT_EQ(slotOf(3), -1);
  EXPECT_TRUE(f.engine.ReadK(3).refused()) << "a reserved number reads as absent";
  EXPECT_EQ(f.engine.NextK(0, 100, 1).number, 4);
  EXPECT_EQ(f.engine.NextK(0, 100, -1).number, 99) << "100 itself is never a candidate downwards";
  EXPECT_EQ(f.engine.NextK(10, 10, 1).number, 0);
  EXPECT_EQ(f.engine.NextK(8995, 40000, 1).number, 8996);
  EXPECT_EQ(f.engine.NextK(0, 40000, -1).number, 9000) << "MaxKey + 1 is computed past the int16 range";
  EXPECT_TRUE(f.engine.BusyK(3).refused()) << "already reserved";
  EXPECT_TRUE(f.engine.BusyK(1).refused()) << "exists";
  EXPECT_TRUE(f.engine.BusyK(9001).refused());
  EXPECT_TRUE(f.engine.BusyK(50).ok());
  EXPECT_EQ(slotOf(50), -1);
  f.engine.FreeK(50);
  EXPECT_EQ(slotOf(50), 0);
  f.engine.FreeK(1);
  EXPECT_EQ(slotOf(1), 1) << "FreeK leaves an existing record alone";
  // Writing a reserved number gives it the next slot.
  ASSERT_EQ(f.write(3, 1, {2}), 0);
  EXPECT_EQ(slotOf(3), 3);
  expectConsistent();
  // A range whose numbers are all taken.
  EXPECT_EQ(f.engine.NextK(0, 4, 1).number, 0);
  EXPECT_EQ(slotOf(4), -1);
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(Records, StrangeRecordIsShownAndTreatedAsAbsent) {
  ASSERT_EQ(f.write(77, 1, {4}, "\x8f\x85\x92\x9a\x90   "), 0);  // "ПЕТЪР" in the DOS layout
  const int slotRecord = f.engine.layout().dataSlotRecord(1);
  Block stored = readRecord(f.path, slotRecord);
  setRecordNumber(stored, 78);
  writeRecord(f.path, slotRecord, stored);
  EXPECT_TRUE(f.engine.ReadK(77).refused());
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text,
            "    77 A strange record ? i_buf=      1 Keys=     78      4 name="_cp.str() + "ПЕТЪР     "_cp.str());
  EXPECT_EQ(f.messages.shown[0].title, "Zunta Message");
}

// A reader's cached address block goes stale when another user deletes a
// record and the last record moves into the freed slot; the reader looks again
// before it calls the record strange.
TEST_F(Records, AStaleCachedBlockIsReadAgainBeforeARecordCountsAsStrange) {
  for (int n : {10, 20, 30}) ASSERT_EQ(f.write(n, 1, {1}, "p" + std::to_string(n)), 0);
  ASSERT_TRUE(f.engine.ReadK(30).ok());  // block 0 cached: 30 in slot 3
  {
    RecordEngine other;
    ASSERT_NO_FATAL_FAILURE(openAsSecondUser(other));
    ASSERT_TRUE(other.Delete(10).ok());  // 30 moves into slot 1
    other.area(1) = f.engine.area(1);
    setRecordNumber(other.area(1), 40);
    ASSERT_TRUE(other.Writ(40, 1).ok());  // slot 3 now holds 40
    ASSERT_TRUE(other.EndP().ok());
  }
  ASSERT_TRUE(f.engine.ReadK(30).ok());
  EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 3), "p30");
  EXPECT_TRUE(f.engine.ReadK(10).refused());
  EXPECT_TRUE(f.messages.shown.empty());
}

// A person and his month record side by side, read as one: the second only
// after a first of the class asked for, and what the pair read in one
// transfer serves that call only, so another user's rewrite after it is seen.
TEST_F(Records, ReadKBothReadsTheSecondAfterAFirstOfItsClass) {
  ASSERT_EQ(f.write(10, 1, {1}, "p10"), 0);
  ASSERT_EQ(f.write(11, 2, {1}, "p11"), 0);
  struct Case {
    int first, firstClass, second;
    bool ok;
    int lastRead;
    const char* payload;
  };
  for (const Case& c :
       {Case{10, 1, 11, true, 11, "p11"}, Case{10, 0, 11, true, 11, "p11"}, Case{11, 1, 10, true, 11, "p11"},
        Case{99, 0, 10, false, 99, nullptr}, Case{10, 1, 98, false, 98, nullptr}}) {
    const Status s = f.engine.ReadKBoth(c.first, c.firstClass, c.second);
    EXPECT_EQ(s.ok(), c.ok) << c.first << " " << c.second;
    EXPECT_EQ(f.engine.currentNumber(), c.lastRead) << c.first << " " << c.second;
    if (c.payload != nullptr) {
      EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 3), c.payload);
    }
  }
  ASSERT_TRUE(f.engine.ReadKBoth(10, 1, 11).ok());
  EXPECT_EQ(getText(f.engine.area(1), kPayloadOffset, 3), "p10");
  {
    RecordEngine other;
    ASSERT_NO_FATAL_FAILURE(openAsSecondUser(other));
    other.area(2) = f.engine.area(2);
    putText(other.area(2), kPayloadOffset, 3, "q11");
    ASSERT_TRUE(other.Writ(11, 2).ok());
    ASSERT_TRUE(other.EndP().ok());
  }
  ASSERT_TRUE(f.engine.ReadK(11).ok());
  EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 3), "q11");
  EXPECT_TRUE(f.messages.shown.empty());
}

// The record another user adds after a reader cached its block: the cached
// entry says "none", and the reader looks again on disk before it answers
// that the record is missing.
TEST_F(Records, ARecordAddedAfterItsBlockWasCachedIsFound) {
  ASSERT_EQ(f.write(10, 1, {1}, "p10"), 0);
  ASSERT_TRUE(f.engine.ReadK(10).ok());  // block 0 cached: 20 has no slot
  {
    RecordEngine other;
    ASSERT_NO_FATAL_FAILURE(openAsSecondUser(other));
    other.area(1) = f.engine.area(1);
    setRecordNumber(other.area(1), 20);
    putText(other.area(1), kPayloadOffset, 3, "p20");
    ASSERT_TRUE(other.Writ(20, 1).ok());
    ASSERT_TRUE(other.EndP().ok());
  }
  ASSERT_TRUE(f.engine.ReadK(20).ok());
  EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 3), "p20");
  EXPECT_TRUE(f.engine.ReadK(30).refused());
}

// A reader that goes back and forth between two address blocks (a person and
// his month record) keeps both; when another user moves records in both,
// each read still finds its own record or none.
TEST_F(Records, TwoCachedBlocksGoneStaleAreReadAgain) {
  for (int n : {10, 300, 20, 310}) ASSERT_EQ(f.write(n, 1, {1}, "p" + std::to_string(n)), 0);
  ASSERT_TRUE(f.engine.ReadK(10).ok());   // block 0
  ASSERT_TRUE(f.engine.ReadK(300).ok());  // block 1, block 0 kept
  {
    RecordEngine other;
    ASSERT_NO_FATAL_FAILURE(openAsSecondUser(other));
    ASSERT_TRUE(other.Delete(10).ok());  // 310 moves from slot 4 into slot 1
    other.area(1) = f.engine.area(1);
    setRecordNumber(other.area(1), 320);
    putText(other.area(1), kPayloadOffset, 4, "p320");
    ASSERT_TRUE(other.Writ(320, 1).ok());  // slot 4 now holds 320
    ASSERT_TRUE(other.EndP().ok());
  }
  for (int n : {20, 310, 300, 320}) {
    ASSERT_TRUE(f.engine.ReadK(n).ok()) << n;
    EXPECT_EQ(getText(f.engine.record(), kPayloadOffset, 4), "p" + std::to_string(n) + (n < 100 ? " " : "")) << n;
  }
  EXPECT_TRUE(f.engine.ReadK(10).refused());
  EXPECT_TRUE(f.messages.shown.empty());
  expectConsistent();
}

TEST_F(Records, ReadFWalksTheSlots) {
  for (int n : {10, 20, 30, 40, 50, 60, 70}) ASSERT_EQ(f.write(n, 1, {1}), 0);
  int direction = -5;
  ASSERT_TRUE(f.engine.ReadF(direction).ok());
  EXPECT_EQ(direction, -1);
  EXPECT_EQ(recordNumber(f.engine.record()), 70) << "backwards starts at slot Records";
  std::vector<int> seen;
  while (f.engine.ReadF(direction).ok()) seen.push_back(recordNumber(f.engine.record()));
  EXPECT_EQ(seen, (std::vector<int>{60, 50, 40, 30, 20, 10}));
  ASSERT_TRUE(f.engine.ReadF(direction).ok());
  EXPECT_EQ(recordNumber(f.engine.record()), 70) << "after the end the scan starts again";

  direction = 1;
  f.engine.setScanStart(5);
  ASSERT_TRUE(f.engine.ReadF(direction).ok());
  EXPECT_EQ(recordNumber(f.engine.record()), 60) << "slot 6 first";
  EXPECT_EQ(f.engine.scanStart(), 0);
  ASSERT_TRUE(f.engine.ReadF(direction).ok());
  EXPECT_EQ(recordNumber(f.engine.record()), 70);
  EXPECT_TRUE(f.engine.ReadF(direction).refused());

  ASSERT_TRUE(f.engine.ReadF(direction).ok());
  ASSERT_TRUE(f.engine.ReadF(direction).ok());                                // slot 2
  engine::EngineTestAccess::header(f.engine).put(hdr::dbName, "vr4-06.26 ");  // another database
  ASSERT_TRUE(f.engine.ReadF(direction).ok());
  EXPECT_EQ(recordNumber(f.engine.record()), 10) << "a new database restarts the scan";
}

TEST_F(Records, KeepClassRecordMovesBetweenAreas) {
  ASSERT_EQ(f.write(5, 2, {1}), 0);
  ASSERT_TRUE(f.engine.ReadK(5).ok());
  EngineTestAccess::currentRecord(f.engine).fill(0);
  f.engine.KeepClassRecord(2);
  EXPECT_EQ(recordNumber(f.engine.record()), 5);
  EXPECT_EQ(recordClass(f.engine.record()), 2);
}

}  // namespace
}  // namespace engine_test
