/*
 * Checks, by tables of cases, how a padded name field is trimmed and how a folder and a name are
 * joined.
 */
#include "platform/os/file_name.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(FileName, TrimmedName) {
  struct Case {
    std::string field, expected;
  };
  // Blanks and NULs go from the end in any mix, while leading and inner blanks stay. The length 11
  // keeps the NULs in the string.
  const Case cases[] = {
      {"1.tmp ", "1.tmp"},
      {std::string("vr4.tmp\0\0 \0", 11), "vr4.tmp"},
      {"vr4-05.26       ", "vr4-05.26"},
      {"  lead", "  lead"},
      {"a b  ", "a b"},
      {"      ", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(os::trimmedName(c.field), c.expected) << c.field;
}

TEST(FileName, JoinPathUsesOneSlash) {
  struct Case {
    const char *folder, *name, *expected;
  };
  // Slashes meeting at the seam become one, and an empty side adds none.
  const Case cases[] = {
      {"/data", "vr4.tmp", "/data/vr4.tmp"},
      {"/data/", "vr4.tmp", "/data/vr4.tmp"},
      {"/data//", "/vr4.tmp", "/data/vr4.tmp"},
      {"/", "vr4.tmp", "/vr4.tmp"},
      {"", "vr4.tmp", "vr4.tmp"},
      {"", "/abs", "/abs"},
      {"data", "", "data"},
      {"a/b", "c/d", "a/b/c/d"},
  };
  for (const Case& c : cases) EXPECT_EQ(os::joinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

}  // namespace
