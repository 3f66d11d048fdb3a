// `Fixture` on the test's own X server (tests/support/x_display.h): its tests
// are skipped where the machine offers no X server and fail when the server
// does not come up; the program a test starts there (`pid`) is ended after
// the test.
#pragma once

#include <gtest/gtest.h>

#include "platform/os/process.h"
#include "support/x_display.h"

namespace testing_support {

template <class Fixture>
class OnDisplay : public Fixture {
 protected:
  void SetUp() override {
    if (!display.available()) GTEST_SKIP() << display.reason();
    ASSERT_TRUE(display.ready()) << display.reason();
    Fixture::SetUp();
  }
  void TearDown() override {
    if (pid > 0) os::terminateChild(pid);
    Fixture::TearDown();
  }
  // Whether SetUp went through: the display is there and nothing failed.
  bool setUpDone() const { return !::testing::Test::IsSkipped() && !::testing::Test::HasFatalFailure(); }

  XDisplay display;
  int pid = -1;
};

}  // namespace testing_support
