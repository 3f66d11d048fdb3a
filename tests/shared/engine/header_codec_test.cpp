// The byte layout of the header and of the engine's blocks.
#include <gtest/gtest.h>

#include "shared/engine/address_block.h"
#include "shared/engine/db_layout.h"
#include "shared/engine/key_bitmap.h"
#include "shared/engine/period_header.h"

namespace engine {
namespace {

// Writing is checked against raw bytes, and reading against bytes set by hand, so an error made
// alike in put and get cannot cancel out. The value -2 must appear as FE FF, and the bytes 34 12
// must read as 0x1234.
TEST(PeriodHeader, FieldsLieAtTheirByteOffsetsLittleEndian) {
  struct Case {
    Int16Field field;
    std::size_t offset;
  };
  const Case cases[] = {
      {hdr::RdOffset, 10},
      {hdr::Buffers, 12},
      {hdr::blockStride, 14},
      {hdr::BytesPerRecord, 16},
      {hdr::bitmapKeys, 18},
      {hdr::Groups, 20},
      {hdr::SecKeys, 22},
      {hdr::Classes, 26},
      {hdr::lastMessageBlock, 28},
      {hdr::MinKey, 32},
      {hdr::MaxKey, 34},
      {hdr::PagesPerKey, 38},
      {hdr::atOffset, 168},
      {hdr::bitmapBase, 170},
      {hdr::messageBase, 172},
      {hdr::fzOffset, 174},
      {hdr::appAreaEnd, 176},
      {hdr::companyRecordNo, 182},
      {hdr::settingsAnchor, 184},
      {hdr::BaseVer, 186},
      {hdr::monthDays, 188},
      {hdr::workDays, 190},
      {hdr::userSlots, 192},
      {hdr::Project, 194},
      {hdr::headerSum, 218},
      {hdr::Records, 224},
      {hdr::lastSlotRecord, 226},
      {hdr::slotsUsed, 228},
      {hdr::highWaterSlot, 230},
      {hdr::lastOpenerSlot, 236},
      {hdr::usersOnLine, 238},
      {hdr::healthContributionRow, 448},
      {hdr::socialContributionRow, 450},
      {hdr::pensionContributionRow, 452},
      {hdr::socialExpensesRow, 454},
  };
  for (const Case& c : cases) {
    PeriodHeader h;
    h.put(c.field, -2);  // 0xFFFE
    EXPECT_EQ(h.bytes[c.offset], 0xFE) << c.offset;
    EXPECT_EQ(h.bytes[c.offset + 1], 0xFF) << c.offset;
    h.bytes[c.offset] = 0x34;
    h.bytes[c.offset + 1] = 0x12;
    EXPECT_EQ(h.get(c.field), 0x1234) << c.offset;
  }
}

// A word outside an array belongs to some other field: for classFirstKey at byte 40, index 0 would
// be byte 38, PagesPerKey, and index 33 would be byte 104, the start of classLastKey. Such a put
// must change nothing, and such a get returns 0.
TEST(PeriodHeader, ArraysAreNumberedFromOneAndIgnoreOtherIndexes) {
  struct Case {
    Int16Array array;
    std::size_t firstOffset;
    int count;
  };
  const Case cases[] = {{hdr::classFirstKey, 40, 32},      {hdr::classLastKey, 104, 32}, {hdr::SlotState, 240, 16},
                        {hdr::addressCacheValid, 272, 16}, {hdr::lockRecord, 304, 20},   {hdr::lockOwner, 344, 20},
                        {hdr::slotSpareA, 384, 16},        {hdr::slotSpareB, 416, 16}};
  for (const Case& c : cases) {
    PeriodHeader h;
    h.put(c.array, 1, 7);
    h.put(c.array, c.count, 9);
    EXPECT_EQ(h.bytes[c.firstOffset], 7);
    // The last element starts at firstOffset + 2 * (count - 1), for 32 words from byte 40 at byte
    // 102. Checking the low byte is enough for values as small as 7 and 9.
    EXPECT_EQ(h.bytes[c.firstOffset + 2 * static_cast<std::size_t>(c.count - 1)], 9);
    const Block before = h.bytes;
    h.put(c.array, 0, 5);
    h.put(c.array, c.count + 1, 5);
    EXPECT_EQ(h.bytes, before) << "an index outside the array writes nothing";
    EXPECT_EQ(h.get(c.array, 0), 0);
    EXPECT_EQ(h.get(c.array, c.count + 1), 0);
  }
}

TEST(PeriodHeader, TextsAreFixedWidthAndStateWordIsBytes220To223) {
  PeriodHeader h;
  // The filler shows whether a text spills over into its neighbours.
  h.bytes.fill(0xAA);
  h.put(hdr::dbName, "vr4-05.26");
  // The name field is ten wide, so the nine characters come back with a blank added.
  EXPECT_EQ(h.get(hdr::dbName), "vr4-05.26 ");
  h.put(hdr::StateWord, kStateWritten);
  EXPECT_EQ(std::string(h.bytes.begin() + 220, h.bytes.begin() + 224), "WRIT");
  // Byte 219 is the high half of headerSum and byte 224 the start of Records; writing the state
  // word must leave both alone.
  EXPECT_EQ(h.bytes[219], 0xAA);
  EXPECT_EQ(h.bytes[224], 0xAA);
}

TEST(PeriodHeader, SumWrapsAndComparesAsSixteenBitPattern) {
  PeriodHeader h;
  // 218 bytes of 0xFF sum to 55590; with byte 0 raised to push past 65535 the sum wraps.
  for (std::size_t i = 0; i < hdr::kSummedBytes; ++i) h.bytes[i] = 0xFF;
  // 218 * 255 = 55590, which fits in 16 unsigned bits but not in a signed word. Read back signed
  // it is 55590 - 65536 = -9946.
  EXPECT_EQ(static_cast<std::uint16_t>(h.computeSum()), 55590);
  EXPECT_LT(h.computeSum(), 0) << "a sum above 32767 is stored as a negative word";
  h.storeSum();
  EXPECT_TRUE(h.sumMatches());
  EXPECT_EQ(h.bytes[218], 55590 & 0xFF);
  EXPECT_EQ(h.bytes[219], 55590 >> 8);

  // 218 bytes reach at most 55,590, so a full header's sum is a negative word;
  // the comparison must hold as a bit pattern.
  PeriodHeader wrap = h;
  EXPECT_EQ(wrap.get(hdr::headerSum), -9946);
  EXPECT_TRUE(wrap.sumMatches());
  wrap.bytes[300] = 0x77;  // bytes past 217 do not count
  EXPECT_EQ(wrap.computeSum(), -9946);
  // One more than the true sum, in the same signed form, must already count as a mismatch.
  wrap.put(hdr::headerSum, 55591 - 65536);
  EXPECT_FALSE(wrap.sumMatches());
}

// Blocks count from 0 and entries from 1, with 256 entries to a block. For 356 with MinKey 100 the
// distance is 256, so block 1, entry 1; for 32767 with MinKey 1 it is 32766 = 127 * 256 + 254, so
// block 127, entry 255.
TEST(AddressArithmetic, EntriesOnBothSidesOfABlockBoundary) {
  struct Case {
    int n, minKey, block, entry;
  };
  const Case cases[] = {{1, 1, 0, 1},     {256, 1, 0, 256},   {257, 1, 1, 1},   {512, 1, 1, 256},    {513, 1, 2, 1},
                        {100, 100, 0, 1}, {355, 100, 0, 256}, {356, 100, 1, 1}, {32767, 1, 127, 255}};
  for (const Case& c : cases) {
    const AddressPosition p = addressPosition(c.n, c.minKey);
    EXPECT_EQ(p.block, c.block) << c.n;
    EXPECT_EQ(p.entryIndex, c.entry) << c.n;
  }
  // The number of blocks is rounded up: a single key beyond 256 takes a second block.
  EXPECT_EQ(addressBlocksNeeded(1, 256), 1);
  EXPECT_EQ(addressBlocksNeeded(1, 257), 2);
  EXPECT_EQ(addressBlocksNeeded(1, 32767), 128);
}

// A page holds 3920 bits, which is 245 words from byte 22 to the end of the 512-byte block. Unlike
// address entries, bits count from 0: 32766 = 8 * 3920 + 1406 gives page 8, bit 1406.
TEST(BitmapArithmetic, BitsOnBothSidesOfAPageBoundary) {
  struct Case {
    int n, minKey, page, bit;
  };
  const Case cases[] = {{1, 1, 0, 0},   {3920, 1, 0, 3919}, {3921, 1, 1, 0},    {7841, 1, 2, 0},
                        {50, 50, 0, 0}, {3970, 50, 1, 0},   {32767, 1, 8, 1406}};
  for (const Case& c : cases) {
    const BitPosition p = bitPosition(c.n, c.minKey);
    EXPECT_EQ(p.page, c.page) << c.n;
    EXPECT_EQ(p.bit, c.bit) << c.n;
  }
  Block page{};
  putBit(page, 0, true);
  putBit(page, 15, true);
  putBit(page, 16, true);
  putBit(page, 3919, true);
  // Bits 0 and 15 share the first word. Its low byte comes first, so bit 0 is 0x01 in byte 22 and
  // bit 15 is 0x80 in byte 23, while bit 16 opens the next word.
  EXPECT_EQ(page[22], 0x01);
  EXPECT_EQ(page[23], 0x80);
  EXPECT_EQ(page[24], 0x01);
  // This is byte 511, the last of the block, so one bit further would lie outside it.
  EXPECT_EQ(page[22 + 2 * 244 + 1], 0x80) << "bit 3919 is bit 15 of word 244";
  EXPECT_TRUE(getBit(page, 3919));
  putBit(page, 15, false);
  EXPECT_EQ(page[23], 0x00);
  const Block before = page;
  putBit(page, 3920, true);  // outside the page: nothing
  putBit(page, -1, true);
  EXPECT_EQ(page, before);
}

// The structural checks made at every open.
TEST(DbLayout, AcceptsANewDatabaseAndRefusesEachBrokenStructuralValue) {
  // The areas follow each other without gaps: address blocks from 5, bitmaps from 5 + 36 = 41,
  // messages from 41 + 20 * 3 = 101, then the application records up to 114. The 9000 keys need 36
  // blocks of 256 and 3 pages of 3920. As nothing overlaps, moving a single border by one is
  // enough to break the layout.
  PeriodHeader good;
  {
    // 36 address blocks, 3 pages per key, 2 message blocks, 8 + 3 application records.
    good.put(hdr::RdOffset, 5 + 36 + 60 + 2 + 8 + 3);
    good.put(hdr::Buffers, 2);
    good.put(hdr::blockStride, 1);
    good.put(hdr::BytesPerRecord, 512);
    good.put(hdr::bitmapKeys, 20);
    good.put(hdr::Groups, 12);
    good.put(hdr::SecKeys, 6);
    good.put(hdr::Classes, 1);
    // This is the number of the last block counted from 0, so 1 stands for two message blocks.
    good.put(hdr::lastMessageBlock, 1);
    good.put(hdr::MinKey, 1);
    good.put(hdr::MaxKey, 9000);
    good.put(hdr::PagesPerKey, 3);
    good.put(hdr::atOffset, 5);
    good.put(hdr::bitmapBase, 41);
    good.put(hdr::messageBase, 101);
    good.put(hdr::userSlots, 16);
  }
  const std::int64_t bytes = 114 * 512;
  // The baseline must pass first, or the refusals below would prove nothing about the changed
  // value.
  ASSERT_TRUE(readLayout(good, bytes).valid);

  struct Case {
    const char* what;
    Int16Field field;
    int value;
  };
  // One value is changed per case. MaxKey 9300 still fits in three pages, 11760 bits, but needs 37
  // address blocks where 36 are laid out; two pages hold only 7840 bits, too few for 9000 keys.
  const Case cases[] = {
      {"record length", hdr::BytesPerRecord, 256},
      {"block stride", hdr::blockStride, 2},
      {"no record class", hdr::Buffers, 0},
      {"three record classes", hdr::Buffers, 3},
      {"key words", hdr::SecKeys, 5},
      {"user slots", hdr::userSlots, 17},
      {"key classes", hdr::Classes, 33},
      {"MinKey 0", hdr::MinKey, 0},
      {"MaxKey below MinKey", hdr::MaxKey, 0},
      {"too few pages", hdr::PagesPerKey, 2},
      {"address blocks overlap the header", hdr::atOffset, 3},
      {"too few address blocks", hdr::bitmapBase, 40},
      {"bitmap overlaps messages", hdr::messageBase, 100},
      {"messages overlap data slots", hdr::RdOffset, 101},
      {"negative message count", hdr::lastMessageBlock, -2},
      {"names beyond the bitmaps", hdr::Groups, 21},
      {"MaxKey too large for the blocks", hdr::MaxKey, 9300},
  };
  for (const Case& c : cases) {
    // Starting from a copy of the good header leaves the changed field as the sole reason for the
    // refusal.
    PeriodHeader h = good;
    h.put(c.field, c.value);
    EXPECT_FALSE(readLayout(h, bytes).valid) << c.what;
  }
  // The header is intact here, but a file of 100 records ends before the message blocks at 101, so
  // the layout must also be held against the file size.
  EXPECT_FALSE(readLayout(good, 100 * 512).valid) << "message blocks past the end of the file";
}

}  // namespace
}  // namespace engine
