// The rights table as the rules take it from the file's text.
#include "shared/rights/rights_table.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/cp1251.h"

using namespace cp1251::literals;

namespace {

int GrantedCount(const rights::RightsTable& table) {
  int n = 0;
  for (int16_t op = 1; op <= 22; ++op)
    for (int16_t user = 1; user <= 16; ++user) n += rights::HasRight(table, op, user);
  return n;
}

TEST(ParseRightsText, WithoutUsersNothingIsGranted) {
  for (const char* text : {"", "\r\n", "# no users yet\n"}) {
    rights::RightsTable table;
    table.flags[0][0] = 0;
    EXPECT_TRUE(rights::ParseRightsText(text, table)) << text;
    EXPECT_EQ(GrantedCount(table), 0) << text;
  }
}

// A heading, a comment, then two users; the file as an editor on the
// original system writes it (code page 1251, CR LF).
TEST(ParseRightsText, HeadingsAreSkippedAndUsersTakenInOrder) {
  std::string bytes = std::string("Права по операции\r\n"_cp) +
                      "# 1234567890123456789012\r\n"
                      "0101010101010101010101  rest of the line is not read\r\n"
                      "\r\n"
                      "1 0\r\n";  // a blank and the end of the line count as 0
  rights::RightsTable table;
  ASSERT_TRUE(rights::ParseRightsText(bytes, table));
  for (int16_t op = 1; op <= 22; ++op) {
    EXPECT_EQ(rights::HasRight(table, op, 1), op % 2 == 1) << op;
    EXPECT_EQ(rights::HasRight(table, op, 2), op != 1) << op;
    for (int16_t user = 3; user <= 16; ++user) EXPECT_FALSE(rights::HasRight(table, op, user));
  }
}

TEST(ParseRightsText, LinesAfterTheSixteenthUserAreNotRead) {
  std::string bytes;
  for (int user = 1; user <= 17; ++user) bytes += "0000000000000000000000\n";
  bytes += "0000000000000000000X00\n";  // past the last user: never looked at
  rights::RightsTable table;
  EXPECT_TRUE(rights::ParseRightsText(bytes, table));
  EXPECT_EQ(GrantedCount(table), 22 * 16);
}

TEST(ParseRightsText, ALetterAmongTheFlagsStopsTheUsers) {
  rights::RightsTable table;
  EXPECT_FALSE(
      rights::ParseRightsText("0000000000000000000000\n00000000000A0000000000\n0000000000000000000000\n", table));
  EXPECT_TRUE(rights::HasRight(table, 5, 1));  // read before the letter
  EXPECT_FALSE(rights::HasRight(table, 5, 2));
  EXPECT_FALSE(rights::HasRight(table, 5, 3));
}

TEST(HasRight, OperationsAboveTwentyTwoContinueOnTheNextUser) {
  rights::RightsTable table;
  table.flags[0][3] = 0;    // operation 1 of user 4
  table.flags[21][15] = 0;  // operation 22 of user 16
  struct Case {
    int16_t operation, user;
    bool expected;
  } cases[] = {
      {1, 4, true},   {23, 3, true},  {45, 2, true},   {67, 1, true},  // the same flag, reached by folding
      {22, 16, true}, {44, 15, true}, {44, 16, false},                 // folds to user 17
      {0, 4, false},  {-1, 4, false}, {1, 0, false},   {1, 17, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rights::HasRight(table, c.operation, c.user), c.expected) << c.operation << "/" << c.user;
}

}  // namespace
