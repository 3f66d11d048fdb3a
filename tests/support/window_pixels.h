// The pixels of a window on the test's X display (support/x_display.h), as
// the server shows them: whether the program has painted it.
#pragma once

#include <chrono>

#include <QImage>

#include "support/wait_until.h"

namespace testing_support {

// What the server shows of the window: its rectangle read off the screen,
// so parts another window covers come out as that window.
QImage shownImage(unsigned long window);

// The share of the window's pixels that are not black (0 when it cannot be
// read).
double paintedShare(unsigned long window);
// Waits until at least `share` of the window's pixels are painted.
bool waitForPainted(unsigned long window, double share = 0.5, std::chrono::milliseconds bound = kWaitBound);

}  // namespace testing_support
