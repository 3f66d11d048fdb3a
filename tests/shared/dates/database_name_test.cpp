#include "shared/dates/database_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lock file beside a database is shared by every program that opens it,
// so its name must come out the same for any name a program may be given.
TEST(DatabaseName, TheLockFileKeepsCharactersOneToSixAndEightToNine) {
  struct Case {
    const char* name;
    const char* lockFile;
  };
  const Case cases[] = {
      {"vr4-05.26 ", "vr4-0526.lck"}, {"vr4-05.26", "vr4-0526.lck"},  {"VR4-12.30 ", "VR4-1230.lck"},
      {"vr4-00.00 ", "vr4-0000.lck"}, {"kelv05.26 ", "kelv0526.lck"}, {"vr4-05.26.bak", "vr4-0526.lck"},
      {"", "        .lck"},           {"vr4", "vr4     .lck"},        {"vr4-05", "vr4-05  .lck"},
      {"vr4-05.2", "vr4-052 .lck"},   {"vr4-5.26  ", "vr4-5.6 .lck"}, {"../x-05.26", "../x-0.2.lck"},
  };
  for (const Case& c : cases) EXPECT_EQ(dates::LockFileName(c.name), c.lockFile) << '"' << c.name << '"';
}

TEST(DatabaseName, FileNameFieldAndPrefix) {
  EXPECT_EQ(dates::DatabaseFileName("vr4-05.26 "), "vr4-05.26");
  EXPECT_EQ(dates::DatabaseFileName("vr4-05"), "vr4-05");
  EXPECT_EQ(dates::DatabaseNameField("vr4-05.26"), "vr4-05.26 ");
  EXPECT_EQ(dates::DatabaseNameField("vr4-05.26.bak"), "vr4-05.26.");
  EXPECT_EQ(dates::WithNamePrefix("VR4-05.26 ", "vr4-"), "vr4-05.26 ");
  EXPECT_EQ(dates::WithNamePrefix("vr4-05.26x", "kelv"), "kelv05.26x");
  EXPECT_EQ(dates::WithNamePrefix("vr4", "kelv"), "kelv      ");
}

}  // namespace
