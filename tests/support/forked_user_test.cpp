// The forked other users of the tests start as a program started afresh
// would, and how they end is never lost.
#include "support/forked_user.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "support/temp_dir.h"

namespace {

using os::OpenStatus;
using os::Sharing;
using testing_support::ForkedUser;

// The child meets the test's lock as another process's, and the lock goes
// with the test's close: the child held no copy of the test's open file.
TEST(ForkedUser, StartsWithoutTheTestsOpenFilesAndLeavesItsLocksToIt) {
  testing_support::TempDir dir;
  const std::string path = dir.file("vr4-0526.lck");
  auto held = std::make_unique<os::ShareFile>();
  ASSERT_EQ(held->open(path, OpenStatus::Unknown, Sharing::DenyReadWrite), os::kIoOk);
  ForkedUser other([&](ForkedUser::Line& test) {
    os::ShareFile mine;
    test.report({mine.open(path, OpenStatus::Old, Sharing::DenyReadWrite)});
    if (!test.awaitFinish()) return 2;
    return mine.open(path, OpenStatus::Old, Sharing::DenyReadWrite) == os::kIoOk ? 0 : 1;
  });
  EXPECT_EQ(other.reported(), std::vector<int>{os::kIoSharingViolation});
  EXPECT_EQ(held->close(os::CloseMode::Keep), os::kIoOk);
  EXPECT_EQ(other.finish(), 0);
}

// A file opened without close-on-exec would be inherited by every program
// ours start: the forked child refuses to run with it.
TEST(ForkedUser, AFileOpenWithoutCloseOnExecStopsTheChild) {
  testing_support::TempDir dir;
  const int inherited = ::open(dir.file("f").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(inherited, 0);
  EXPECT_EQ(testing_support::runInChild([] { return 0; }), 98);
  ::close(inherited);
  EXPECT_EQ(testing_support::runInChild([] { return 0; }), 0);
}

TEST(ForkedUser, AnExitCodeOtherThanZeroFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ForkedUser other([](ForkedUser::Line& test) {
          test.report({1});
          return test.awaitFinish() ? 3 : 4;
        });
      },
      "a forked user ended with 3");
}

}  // namespace
