#include "shared/rights/rights_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/os/cp1251.h"
#include "support/whole_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_dir.h"

using namespace cp1251::literals;

namespace {

using testing_support::writeFile;

int GrantedCount(const rights::RightsTable& table) {
  int n = 0;
  for (int16_t op = 1; op <= 22; ++op)
    for (int16_t user = 1; user <= 16; ++user) n += rights::HasRight(table, op, user);
  return n;
}

TEST(ReadRightsFile, WithoutAFileNothingIsGranted) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  rights::RightsTable table;
  EXPECT_EQ(rights::ReadRightsFile(table, dir.file("missing.txt")), 0);
  EXPECT_EQ(GrantedCount(table), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

// A heading, a comment, then two users; the file as an editor on the
// original system writes it (code page 1251, CR LF).
TEST(ReadRightsFile, HeadingsAreSkippedAndUsersTakenInOrder) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  std::string bytes = std::string("Права по операции\r\n"_cp) +
                      "# 1234567890123456789012\r\n"
                      "0101010101010101010101  rest of the line is not read\r\n"
                      "\r\n"
                      "1 0\r\n";  // a blank and the end of the line count as 0
  writeFile(dir.file("rights.txt"), bytes);
  rights::RightsTable table;
  ASSERT_EQ(rights::ReadRightsFile(table, dir.file("rights.txt")), 0);
  for (int16_t op = 1; op <= 22; ++op) {
    EXPECT_EQ(rights::HasRight(table, op, 1), op % 2) << op;
    EXPECT_EQ(rights::HasRight(table, op, 2), op == 1 ? 0 : 1) << op;
    for (int16_t user = 3; user <= 16; ++user) EXPECT_EQ(rights::HasRight(table, op, user), 0);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ReadRightsFile, LinesAfterTheSixteenthUserAreNotRead) {
  testing_support::TempDir dir;
  std::string bytes;
  for (int user = 1; user <= 17; ++user) bytes += "0000000000000000000000\n";
  bytes += "0000000000000000000X00\n";  // past the last user: never looked at
  writeFile(dir.file("rights.txt"), bytes);
  rights::RightsTable table;
  EXPECT_EQ(rights::ReadRightsFile(table, dir.file("rights.txt")), 0);
  EXPECT_EQ(GrantedCount(table), 22 * 16);
}

TEST(ReadRightsFile, ALetterAmongTheFlagsIsAReadError) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  writeFile(dir.file("r.txt"), "0000000000000000000000\n00000000000A0000000000\n0000000000000000000000\n");
  rights::RightsTable table;
  EXPECT_EQ(rights::ReadRightsFile(table, dir.file("r.txt")), 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  std::string name = dir.file("r.txt");
  name.resize(32, ' ');
  EXPECT_EQ(boxes.shown[0].text, std::string("Грешка при четене на файла "_cp) + name.substr(0, 32));
  EXPECT_EQ(boxes.shown[0].text.size(), 59u);
  EXPECT_EQ(rights::HasRight(table, 5, 1), 1);  // read before the error
  EXPECT_EQ(rights::HasRight(table, 5, 2), 0);
  EXPECT_EQ(rights::HasRight(table, 5, 3), 0);
}

TEST(ReadRightsFile, AFileThatCannotBeReadIsAReadError) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  rights::RightsTable table;
  EXPECT_EQ(rights::ReadRightsFile(table, dir.path()), 1);  // a folder opens but does not read
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(GrantedCount(table), 0);
}

TEST(HasRight, OperationsAboveTwentyTwoContinueOnTheNextUser) {
  rights::RightsTable table;
  table.flags[0][3] = 0;    // operation 1 of user 4
  table.flags[21][15] = 0;  // operation 22 of user 16
  struct Case {
    int16_t operation, user;
    int32_t expected;
  } cases[] = {
      {1, 4, 1},   {23, 3, 1},  {45, 2, 1},  {67, 1, 1},  // the same flag, reached by folding
      {22, 16, 1}, {44, 15, 1}, {44, 16, 0},              // folds to user 17
      {0, 4, 0},   {-1, 4, 0},  {1, 0, 0},   {1, 17, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rights::HasRight(table, c.operation, c.user), c.expected) << c.operation << "/" << c.user;
}

}  // namespace
