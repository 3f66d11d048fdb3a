// The lock file of the lock cycles, between two opens (as two users'
// connections): the mark a change leaves, and a file that has grown long
// made anew at a clean leave without ever letting both in.
#include "platform/os/cycle_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/io_status.h"
#include "support/temp_dir.h"

namespace {

TEST(CycleLockFile, AMarkStaysUntilTheChangeIsCompleteAndALongFileIsMadeAnew) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-0526.lck");
  os::CycleLockFile first, second;
  bool marked = true;
  ASSERT_EQ(first.tryEnter(path, {}, marked), os::kIoOk);
  EXPECT_FALSE(marked);
  ASSERT_EQ(first.mark(), os::kIoOk);
  ASSERT_EQ(first.leave(true, false), os::kIoOk);  // a change left part-way
  ASSERT_EQ(second.tryEnter(path, {}, marked), os::kIoOk);
  EXPECT_TRUE(marked);
  ASSERT_EQ(second.leave(true, true), os::kIoOk);  // repaired
  ASSERT_EQ(first.tryEnter(path, {}, marked), os::kIoOk);
  EXPECT_FALSE(marked);
  ASSERT_EQ(first.leave(true, true), os::kIoOk);

  // Every change lengthens the file; a long one is removed at a clean leave
  // and made anew by the next enter, while the other open keeps out.
  bool renewed = false;
  for (int change = 0; change < 40000 && !renewed; ++change) {
    os::CycleLockFile& holder = change % 2 == 0 ? first : second;
    os::CycleLockFile& other = change % 2 == 0 ? second : first;
    ASSERT_EQ(holder.tryEnter(path, {}, marked), os::kIoOk) << change;
    ASSERT_FALSE(marked) << change;
    ASSERT_EQ(other.tryEnter(path, {}, marked), os::kIoSharingViolation) << change;
    ASSERT_EQ(holder.mark(), os::kIoOk);
    ASSERT_EQ(holder.leave(true, true), os::kIoOk);
    renewed = !std::filesystem::exists(path);
  }
  ASSERT_TRUE(renewed);
  ASSERT_EQ(first.tryEnter(path, {}, marked), os::kIoOk);
  EXPECT_EQ(second.tryEnter(path, {}, marked), os::kIoSharingViolation);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  EXPECT_EQ(first.leave(false, true), os::kIoOk);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
