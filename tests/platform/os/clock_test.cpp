/*
 * Checks what os::now() returns from its three sources: a time fixed in the process, the
 * ZUNTA_CLOCK variable and the running clock. The first two are process-wide state, so the fixture
 * clears them around each test.
 */
#include "platform/os/clock.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "foreign_open.h"
#include "platform/os/process.h"

namespace {

class ClockTest : public testing::Test {
 protected:
  void SetUp() override { unsetenv("ZUNTA_CLOCK"); }
  void TearDown() override {
    os::clearFixedTime();
    unsetenv("ZUNTA_CLOCK");
  }
};

void expectTime(const os::LocalTime& t, int y, int mo, int d, int h, int mi, int s, int wd) {
  EXPECT_EQ(t.year, y);
  EXPECT_EQ(t.month, mo);
  EXPECT_EQ(t.day, d);
  EXPECT_EQ(t.hour, h);
  EXPECT_EQ(t.minute, mi);
  EXPECT_EQ(t.second, s);
  EXPECT_EQ(t.weekday, wd);
}

TEST_F(ClockTest, FixedTimeWithItsWeekday) {
  struct Case {
    int y, m, d, weekday;
  };
  const Case cases[] = {
      {1970, 1, 1, 4}, {2000, 2, 29, 2}, {2024, 1, 1, 1}, {2026, 5, 31, 7}, {2026, 12, 16, 3}, {1999, 12, 31, 5},
  };
  // The weekday of t is left alone, so the expected one has to be worked out from the date. Days
  // count from Monday as 1 to Sunday as 7: 2024-01-01 gives 1 and 2026-05-31 gives 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    os::LocalTime t;
    t.year = c.y;
    t.month = c.m;
    t.day = c.d;
    t.hour = 13;
    t.minute = 45;
    t.second = 6;
    os::setFixedTime(t);
    expectTime(os::now(), c.y, c.m, c.d, 13, 45, 6, c.weekday);
  }
  os::clearFixedTime();
  EXPECT_GE(os::now().year, 2024);
}

TEST_F(ClockTest, EnvironmentFixesTheClockOfAProcess) {
  setenv("ZUNTA_CLOCK", "2026-05-31 10:20:30", 1);
  expectTime(os::now(), 2026, 5, 31, 10, 20, 30, 7);
  // A started program sees the same moment.
  EXPECT_EQ(os::runAndWait(os_test::probePath(), {"clock", "2026-05-31 10:20:30 7"}), 0);
  // A fixed time set in the process wins over the environment.
  os::LocalTime t;
  // The time of day is not set, and the zeros expected below rely on LocalTime starting at
  // midnight.
  t.year = 2025;
  t.month = 1;
  t.day = 2;
  os::setFixedTime(t);
  expectTime(os::now(), 2025, 1, 2, 0, 0, 0, 4);
}

TEST_F(ClockTest, MalformedEnvironmentValuesAreIgnored) {
  for (const char* text : {"", "2026-05-31", "2026-02-30 10:00:00", "2026-13-01 10:00:00", "2026-05-31 24:00:00",
                           "2026-5-31 10:20:30", "2026-05-31 10:20:30x", "31.05.2026 10:20:30"}) {
    setenv("ZUNTA_CLOCK", text, 1);
    const os::LocalTime t = os::now();
    EXPECT_GE(t.year, 2024) << text;
    // The year check alone would pass a half-read value such as "2026-05-31 10:20:30x", since 2026
    // is above 2024.
    EXPECT_FALSE(t.year == 2026 && t.month == 5 && t.day == 31 && t.hour == 10 && t.minute == 20) << text;
  }
}

}  // namespace
