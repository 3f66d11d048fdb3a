// The holder file: each byte held by one open at a time, seen as held by any
// other open, in this process or another, and let go when its holder ends,
// however it ends. The file goes with the last open that closes it.
#include "platform/os/holder_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/io_status.h"
#include "support/forked_user.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ForkedUser;

bool heldByOther(const os::HolderFile& file, std::uint32_t index) {
  bool held = false;
  EXPECT_EQ(file.heldByOther(index, held), os::kIoOk);
  return held;
}

TEST(HolderFile, ABytesHolderIsSeenByEveryOtherOpenUntilItLetsGo) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-0526.hld");
  os::HolderFile first, second;
  ASSERT_EQ(first.open(path, {}), os::kIoOk);
  ASSERT_EQ(second.open(path, {}), os::kIoOk);
  EXPECT_EQ(std::filesystem::file_size(path), 0u) << "it holds no data";

  ASSERT_EQ(first.hold(3), os::kIoOk);
  EXPECT_FALSE(heldByOther(first, 3)) << "an open's own byte";
  EXPECT_TRUE(heldByOther(second, 3));
  EXPECT_FALSE(heldByOther(second, 2));
  EXPECT_FALSE(heldByOther(second, 4));
  EXPECT_EQ(second.hold(3), os::kIoSharingViolation);
  ASSERT_EQ(second.hold(4), os::kIoOk);
  EXPECT_TRUE(heldByOther(first, 4));

  ASSERT_EQ(first.release(3), os::kIoOk);
  EXPECT_FALSE(heldByOther(second, 3));
  ASSERT_EQ(second.hold(3), os::kIoOk);

  // A close lets every byte go; the file stays while another open has it.
  first.close(true);
  EXPECT_TRUE(std::filesystem::exists(path));
  ASSERT_EQ(first.open(path, {}), os::kIoOk);
  EXPECT_TRUE(heldByOther(first, 3));
  second.close(true);
  EXPECT_FALSE(heldByOther(first, 3));
  EXPECT_FALSE(heldByOther(first, 4));
  first.close(true);
  EXPECT_FALSE(std::filesystem::exists(path)) << "the last open removes it";
}

TEST(HolderFile, AKilledHoldersBytesAreFree) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-0526.hld");
  ForkedUser holder([&path](ForkedUser::Line& test) {
    os::HolderFile file;
    const bool held = file.open(path, {}) == os::kIoOk && file.hold(7) == os::kIoOk;
    test.report({held ? 1 : 0});
    test.awaitFinish();
    return 0;
  });
  ASSERT_EQ(holder.reported(), std::vector<int>{1});
  os::HolderFile file;
  ASSERT_EQ(file.open(path, {}), os::kIoOk);
  EXPECT_TRUE(heldByOther(file, 7));
  EXPECT_EQ(file.hold(7), os::kIoSharingViolation);
  holder.kill();
  EXPECT_FALSE(heldByOther(file, 7));
  EXPECT_EQ(file.hold(7), os::kIoOk);
}

TEST(HolderFile, ALinkInItsPlaceIsNeverFollowed) {
  testing_support::TempDir dir;
  const std::string target = dir.file("payroll.txt");
  std::filesystem::create_symlink(target, dir.file("vr4-0526.hld"));
  os::HolderFile file;
  EXPECT_EQ(file.open(dir.file("vr4-0526.hld"), {}), os::kIoIsLink);
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
