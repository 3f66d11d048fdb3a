// The rights file as it lies in a real folder: missing, read, with a line
// that does not read, or unreadable.
#include "shared/rights/rights_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/cp1251.h"
#include "support/whole_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_dir.h"

using namespace cp1251::literals;

namespace {

using testing_support::writeFile;

// Every flag 1: nothing granted.
bool GrantsNothing(const rights::RightsTable& table) { return table.flags == rights::RightsTable().flags; }

// A missing file counts as loaded and shows no message; the table keeps its initial flags.
TEST(ReadRightsFile, WithoutAFileNothingIsGranted) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  rights::RightsTable table;
  EXPECT_EQ(rights::ReadRightsFile(table, dir.file("missing.txt")), rights::RightsLoad::Loaded);
  EXPECT_TRUE(GrantsNothing(table));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ReadRightsFile, TheUsersOfTheFileAreTaken) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  // The first line is a heading; the flags of user 1 start on the second. A 0 grants: the first
  // flag gives right 1, the second, a 1, withholds right 2. User 2 has no line and so gets
  // nothing.
  writeFile(dir.file("rights.txt"), std::string("Права по операции\r\n"_cp) + "0101010101010101010101\r\n");
  rights::RightsTable table;
  ASSERT_EQ(rights::ReadRightsFile(table, dir.file("rights.txt")), rights::RightsLoad::Loaded);
  EXPECT_TRUE(rights::HasRight(table, 1, 1));
  EXPECT_FALSE(rights::HasRight(table, 2, 1));
  EXPECT_FALSE(rights::HasRight(table, 1, 2));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ReadRightsFile, ALetterAmongTheFlagsIsAReadError) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  // The first line is passed over as the heading, so the A is the twelfth flag of user 1.
  writeFile(dir.file("r.txt"), "0000000000000000000000\n00000000000A0000000000\n0000000000000000000000\n");
  rights::RightsTable table;
  EXPECT_EQ(rights::ReadRightsFile(table, dir.file("r.txt")), rights::RightsLoad::ReadError);
  ASSERT_EQ(boxes.shown.size(), 1u);
  std::string name = dir.file("r.txt");
  // The message holds the path in exactly 32 characters, padded with spaces or cut. With the 27
  // characters before it, one byte each, that makes 59.
  name.resize(32, ' ');
  EXPECT_EQ(boxes.shown[0].text, std::string("Грешка при четене на файла "_cp) + name.substr(0, 32));
  EXPECT_EQ(boxes.shown[0].text.size(), 59u);
  EXPECT_TRUE(rights::HasRight(table, 5, 1));  // read before the error
  // Reading stops at the error, so the line of zeros after it grants nothing to user 2.
  EXPECT_FALSE(rights::HasRight(table, 5, 2));
  EXPECT_FALSE(rights::HasRight(table, 5, 3));
}

TEST(ReadRightsFile, AFileThatCannotBeReadIsAReadError) {
  testing_support::TempDir dir;
  testing_support::MessageRecorder boxes;
  rights::RightsTable table;
  EXPECT_EQ(rights::ReadRightsFile(table, dir.path()),
            rights::RightsLoad::ReadError);  // a folder opens but does not read
  // Unlike a missing file, this is reported, once, and the table stays as it was.
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(GrantsNothing(table));
}

}  // namespace
