/*
 * Checks SortRecordFile, a sort of fixed-length records by chosen byte positions, on real files in
 * a temporary folder. The fixture sets the engine's work folder, puts the engine in an opened
 * state with user slot 5 and records the messages shown, so a test can check the result, the files
 * left behind and what the user was told. Key positions count from 1 and are listed from the least
 * to the most significant. Each position costs one pass between two work files, and the one
 * written last is renamed to the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/os/cp1251.h"
#include "platform/os/share_file.h"
#include "shared/engine/engine_test_access.h"
#include "shared/record_sort/sort_record_file.h"
#include "support/whole_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_dir.h"

namespace record_sort_test {
namespace {

using namespace cp1251::literals;
using record_sort::SortRecordFile;

constexpr int kPickRecord = 64;
// Byte 1 is listed last and so weighs most: this key orders records as a plain comparison of their
// first five bytes would.
const std::vector<int> kFirstFiveBytes = {5, 4, 3, 2, 1};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

using testing_support::readFile;
using testing_support::writeFile;

// Cuts the bytes into whole records and drops a shorter tail. The length must be above 0, or the
// loop would not advance.
std::vector<std::string> Records(const std::string& bytes, std::size_t length) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) out.push_back(bytes.substr(at, length));
  return out;
}

std::string Joined(const std::vector<std::string>& records) {
  std::string out;
  for (const auto& r : records) out += r;
  return out;
}

struct SortFixture : ::testing::Test {
  SortFixture() {
    engine.setWorkFolder(dir.path());
    engine::EngineTestAccess::actAsOpened(engine, {.userSlot = 5, .reporter = testing_support::hookedReporter()});
  }
  // Declared before the engine, so the folder outlives it: members are destroyed in reverse order.
  testing_support::TempDir dir;
  testing_support::MessageRecorder messages;
  engine::RecordEngine engine;
};

TEST_F(SortFixture, PickRowsComeOutInOrderOfTheirFirstFiveBytes) {
  const std::vector<std::string> rows = {Padded("B    row one", kPickRecord), Padded("A    row two", kPickRecord),
                                         Padded("C    row three", kPickRecord)};
  writeFile(dir.file("xx.tmp"), Joined(rows));

  EXPECT_EQ(SortRecordFile(engine, "xx.tmp", "so1xx.tmp", kFirstFiveBytes, kPickRecord), record_sort::Sort::Sorted);
  EXPECT_EQ(Records(readFile(dir.file("so1xx.tmp")), kPickRecord),
            (std::vector<std::string>{rows[1], rows[0], rows[2]}));
  EXPECT_TRUE(messages.shown.empty());
  // Five passes: the first work file was written last and became the output;
  // the second stays behind until the next sort of this slot.
  EXPECT_FALSE(os::fileExists(dir.file("s5.005")));
  EXPECT_TRUE(os::fileExists(dir.file("s6.005")));
  EXPECT_EQ(readFile(dir.file("xx.tmp")), Joined(rows));
}

// Rows b, d and f have 01 in byte 2 and come first, ordered by byte 1 as d (01), b (02), f (E0);
// a, c and e tie and keep their input order. Signed bytes would put FF and E0 ahead of 01. Each
// literal is split because a letter from a to f right after a hex escape would be read as part of
// it.
TEST_F(SortFixture, EqualKeysKeepTheirInputOrderAndBytesCompareUnsigned) {
  // Key: byte 2 then byte 1 (the last listed position is the most significant).
  const std::vector<std::string> rows = {
      "\x01\xFF"
      "a",
      "\x02\x01"
      "b",
      "\x01\xFF"
      "c",
      "\x01\x01"
      "d",
      "\x01\xFF"
      "e",
      "\xE0\x01"
      "f"};
  writeFile(dir.file("in"), Joined(rows));
  const std::vector<int> key = {1, 2};

  EXPECT_EQ(SortRecordFile(engine, "in", "out", key, 3), record_sort::Sort::Sorted);
  EXPECT_EQ(Records(readFile(dir.file("out")), 3),
            (std::vector<std::string>{rows[3], rows[1], rows[5], rows[0], rows[2], rows[4]}));
  // An even number of passes ends in the second work file.
  EXPECT_TRUE(os::fileExists(dir.file("s5.005")));
  EXPECT_FALSE(os::fileExists(dir.file("s6.005")));
}

TEST_F(SortFixture, AgreesWithAStableSortOnManyRecords) {
  std::mt19937 random(7);
  std::vector<std::string> rows;
  for (int i = 0; i < 3000; ++i) {
    std::string row(40, ' ');
    // The bytes are 0, 70, 140 or 210, so half of the values lie above 127 and test the unsigned
    // order. Only 4^5 = 1024 keys exist for 3000 records, so equal keys are certain.
    for (int b = 0; b < 5; ++b) row[b] = static_cast<char>(random() % 4 * 70);
    // The running number makes each row distinct, so a swap among equal keys shows in the
    // comparison.
    row.replace(10, 8, std::to_string(10000000 + i));
    rows.push_back(row);
  }
  writeFile(dir.file("in"), Joined(rows));

  ASSERT_EQ(SortRecordFile(engine, "in", "out", kFirstFiveBytes, 40), record_sort::Sort::Sorted);
  std::vector<std::string> expected = rows;
  std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    // Without the casts, 140 would compare as -116 where char is signed.
    return std::lexicographical_compare(a.begin(), a.begin() + 5, b.begin(), b.begin() + 5, [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
  EXPECT_EQ(Records(readFile(dir.file("out")), 40), expected);
}

TEST_F(SortFixture, ShortRecordsAndAPartialLastRecord) {
  // Records shorter than the 32 counted bytes are all counted; a trailing
  // piece shorter than a record is not a record.
  writeFile(dir.file("in"),
            "cc"
            "aa"
            "bb"
            "z");
  const std::vector<int> key = {1};
  EXPECT_EQ(SortRecordFile(engine, "in", "out", key, 2), record_sort::Sort::Sorted);
  EXPECT_EQ(readFile(dir.file("out")), "aabbcc");
}

TEST_F(SortFixture, AnEmptyFileGivesAnEmptyOutput) {
  writeFile(dir.file("xx.tmp"), "");
  // Old content of the output must be gone even when there is no record to write.
  writeFile(dir.file("so1xx.tmp"), "left from before");
  EXPECT_EQ(SortRecordFile(engine, "xx.tmp", "so1xx.tmp", kFirstFiveBytes, kPickRecord), record_sort::Sort::Sorted);
  EXPECT_TRUE(os::fileExists(dir.file("so1xx.tmp")));
  EXPECT_EQ(readFile(dir.file("so1xx.tmp")), "");
}

TEST_F(SortFixture, RefusedKeysSortNothing) {
  writeFile(dir.file("in"), Padded("B", kPickRecord) + Padded("A", kPickRecord));
  const std::vector<int> none;
  const std::vector<int> tooMany(33, 1);
  const std::vector<int> outsideRecord = {65};
  const std::vector<int> beyondCountedBytes = {33, 1};
  // Refused in turn are an empty key, a key of 33 positions, position 65 in a 64-byte record and
  // position 33, which lies past the 32 counted bytes.
  for (const auto* key : {&none, &tooMany, &outsideRecord, &beyondCountedBytes}) {
    EXPECT_EQ(SortRecordFile(engine, "in", "out", *key, kPickRecord), record_sort::Sort::Failed) << key->size();
    EXPECT_FALSE(os::fileExists(dir.file("out")));
    EXPECT_FALSE(os::fileExists(dir.file("s5.005")));
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(SortRecordFile(engine, "in", "out", tooMany, kPickRecord - 1), record_sort::Sort::Failed);
}

TEST_F(SortFixture, AMissingInputIsReportedUnderTheSortsProgramId) {
  EXPECT_EQ(SortRecordFile(engine, "xx.tmp", "so1xx.tmp", kFirstFiveBytes, kPickRecord), record_sort::Sort::Failed);
  // Ends the test if nothing was shown, as the next line indexes the list.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.substr(18, 6), "$sort ");
  EXPECT_EQ(engine::EngineTestAccess::session(engine).resultCode, 0);
  EXPECT_FALSE(os::fileExists(dir.file("so1xx.tmp")));
}

TEST_F(SortFixture, AFailedRenameIsToldAndStillCountsAsSorted) {
  writeFile(dir.file("in"), Padded("B", kPickRecord) + Padded("A", kPickRecord));
  // The folder in this path does not exist, so the passes succeed and only the final rename fails.
  const std::string unreachable = dir.file("no-such-folder/out");
  EXPECT_EQ(SortRecordFile(engine, "in", unreachable, kFirstFiveBytes, kPickRecord), record_sort::Sort::Sorted);
  ASSERT_EQ(messages.shown.size(), 1u);
  const auto& box = messages.shown[0];
  EXPECT_EQ(box.title, "Sort");
  EXPECT_EQ(box.buttons, kit::Buttons::Ok);
  EXPECT_EQ(box.icon, kit::Icon::Information);
  ASSERT_EQ(box.text.size(), 120u);
  // The 120 characters are three fields: 84 for the sentence, 16 that must not be blank and 20
  // blanks. Code page 1251 takes one byte per letter, so the widths count letters.
  EXPECT_EQ(box.text.substr(0, 84), Padded("Претоварена или неправилно конфигурирана МРЕЖА !"_cp.str(), 84));
  EXPECT_NE(box.text.substr(84, 16).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(box.text.substr(100), std::string(20, ' '));
}

}  // namespace
}  // namespace record_sort_test
