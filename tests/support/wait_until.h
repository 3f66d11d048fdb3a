// Tests wait for a condition, never for a fixed time: waitUntil asks again
// and again, with a short pause between, until the condition holds or its
// bound has passed. The bound is reached only when something is wrong, so it
// is generous: a loaded machine may be slow, but it is never wrong.
#pragma once

#include <chrono>
#include <thread>

namespace testing_support {

inline constexpr std::chrono::milliseconds kWaitBound = std::chrono::seconds(60);

// True once `reached()` is true; false when it was still false at the bound.
template <class Condition>
bool waitUntil(Condition reached, std::chrono::milliseconds bound = kWaitBound,
               std::chrono::milliseconds pause = std::chrono::milliseconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (reached()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
}

}  // namespace testing_support
