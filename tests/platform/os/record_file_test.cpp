/*
 * Reads and writes a file by record number, counted from 1, where record r starts at byte (r - 1)
 * times the record length. The fixture gives each of its tests a fresh file in which every byte
 * holds its own offset, so a value read back tells where it came from. Transfers may span records;
 * the tests pin what happens at the end of the file, near the lock byte and on an unopened object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "support/temp_dir.h"

namespace {

using os::OpenStatus;
using os::Sharing;

// Fifty bytes 0..49 in records of ten bytes: records 1..5.
class RecordFileTest : public testing::Test {
 protected:
  // The fixture needs a new file of exactly 50 bytes; a fatal failure here skips the test body.
  void SetUp() override {
    ASSERT_EQ(file_.open(dir_.file("vr4-05.26"), 10, OpenStatus::New, Sharing::DenyNone), os::kIoOk);
    std::vector<unsigned char> bytes(50);
    for (int i = 0; i < 50; ++i) bytes[i] = static_cast<unsigned char>(i);
    ASSERT_EQ(file_.write(1, bytes.data(), bytes.size()), os::kIoOk);
  }
  // Declared before file_, so it is destroyed after it and the folder outlives the open file.
  testing_support::TempDir dir_;
  os::RecordFile file_;
};

TEST_F(RecordFileTest, ReadsAtRecordsAndAcrossRecords) {
  struct Case {
    std::int64_t record;
    std::size_t size;
    int expected;
    int firstByte;          // value of the first byte read, -1 when nothing was there
    std::size_t available;  // bytes that came from the file
  };
  const Case cases[] = {
      {1, 10, os::kIoOk, 0, 10},           {2, 25, os::kIoOk, 10, 25},  // spans records 2..4
      {5, 10, os::kIoOk, 40, 10},          {1, 50, os::kIoOk, 0, 50},   // the whole file
      {5, 11, os::kIoShortRead, 40, 10},   {4, 30, os::kIoShortRead, 30, 20}, {6, 1, os::kIoShortRead, -1, 0},
      {100, 512, os::kIoShortRead, -1, 0}, {0, 1, os::kIoBadRecord, -1, 0},   {-3, 1, os::kIoBadRecord, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "record " << c.record << " size " << c.size);
    // The filler 0xEE occurs nowhere in the file, so a byte the read leaves alone is noticed.
    std::vector<unsigned char> buffer(c.size, 0xEE);
    EXPECT_EQ(file_.read(c.record, buffer.data(), buffer.size()), c.expected);
    if (c.expected == os::kIoBadRecord) continue;
    for (std::size_t i = 0; i < c.size; ++i) {
      // The part past the end must be zeroed: record 4 with size 30 covers offsets 30 to 59, of
      // which 20 bytes come from the file and 10 are zero.
      const int want = i < c.available ? c.firstByte + static_cast<int>(i) : 0;
      ASSERT_EQ(buffer[i], want) << "byte " << i;
    }
  }
}

TEST_F(RecordFileTest, WritesAcrossRecordsAndPastTheEnd) {
  const std::string text = "ABCDEFGHIJKLMNO";  // 15 bytes: record 3 and half of record 4
  ASSERT_EQ(file_.write(3, text.data(), text.size()), os::kIoOk);
  std::string back(20, '\0');
  ASSERT_EQ(file_.read(3, back.data(), back.size()), os::kIoOk);
  EXPECT_EQ(back.substr(0, 15), text);
  // Record 3 starts at offset 20, so back[15] is offset 35, which still holds its first value.
  EXPECT_EQ(static_cast<unsigned char>(back[15]), 35);  // untouched rest of record 4

  // A write beyond the end leaves a gap of zero records.
  ASSERT_EQ(file_.write(8, "Z", 1), os::kIoOk);
  std::uint64_t size = 0;
  ASSERT_EQ(file_.file().size(size), os::kIoOk);
  // Record 8 starts at offset 70, and one byte written there makes 71.
  EXPECT_EQ(size, 71u);
  std::string gap(10, 'x');
  ASSERT_EQ(file_.read(6, gap.data(), gap.size()), os::kIoOk);
  EXPECT_EQ(gap, std::string(10, '\0'));

  EXPECT_EQ(file_.write(0, "Z", 1), os::kIoBadRecord);
  EXPECT_EQ(file_.flush(), os::kIoOk);
}

TEST_F(RecordFileTest, OffsetsNeverReachTheLockByte) {
  char byte = 0;
  // The last record that starts below the lock byte (2^62 is 4 past a multiple of 10).
  const auto lastRecord = static_cast<std::int64_t>(os::kShareLockOffset / 10 + 1);
  char record[10] = {};
  // This record starts 4 bytes below the lock byte, so ten bytes would run over it.
  EXPECT_EQ(file_.write(lastRecord, record, 10), os::kIoBadRecord);
  // The next record starts 6 bytes past the lock byte, so even one byte is refused.
  EXPECT_EQ(file_.read(lastRecord + 1, &byte, 1), os::kIoBadRecord);
  // Multiplying this record number by 10 would overflow 64 bits, so the range must be checked
  // before the offset is computed.
  EXPECT_EQ(file_.write(INT64_MAX, &byte, 1), os::kIoBadRecord);
  EXPECT_EQ(file_.read(INT64_MAX, &byte, 1), os::kIoBadRecord);
  // The layer below guards the byte itself: two bytes starting one before it would touch it.
  EXPECT_EQ(file_.file().writeAt(os::kShareLockOffset - 1, "ab", 2), os::kIoWriteFailed);
}

TEST(RecordFile, WritesAreSeenByAnotherOpenWithoutFlush) {
  testing_support::TempDir dir;
  os::RecordFile writer, reader;
  ASSERT_EQ(writer.open(dir.file("1.tmp"), 10, OpenStatus::Unknown, Sharing::DenyNone), os::kIoOk);
  // Old needs the file the writer has just made, and both opens must be DenyNone or this one would
  // be refused.
  ASSERT_EQ(reader.open(dir.file("1.tmp"), 10, OpenStatus::Old, Sharing::DenyNone), os::kIoOk);
  ASSERT_EQ(writer.write(1, "vr4-05.26 ", 10), os::kIoOk);
  std::string mark(10, '\0');
  EXPECT_EQ(reader.read(1, mark.data(), mark.size()), os::kIoOk);
  EXPECT_EQ(mark, "vr4-05.26 ");
}

TEST(RecordFile, RefusesAZeroRecordLengthAndUnopenedTransfers) {
  testing_support::TempDir dir;
  os::RecordFile file;
  // With length 0 every record would start at offset 0, so the open is refused and the object
  // stays closed for the calls below.
  EXPECT_EQ(file.open(dir.file("x"), 0, OpenStatus::Unknown, Sharing::DenyNone), os::kIoBadRecord);
  EXPECT_FALSE(file.isOpen());
  char byte = 0;
  EXPECT_EQ(file.read(1, &byte, 1), os::kIoNotOpen);
  EXPECT_EQ(file.write(1, &byte, 1), os::kIoNotOpen);
}

}  // namespace
