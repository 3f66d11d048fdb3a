/*
 * Passes writes, syncs and truncations on to the system while counting them, and can make one
 * chosen call fail. Each wrapper asks injected first; when that returns true, the system call is
 * skipped and -1 returned with the armed errno. The counters and the armed failure are atomics
 * shared by the whole process.
 */
#include "platform/os/io_calls.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace os::io {

namespace {

// Slot 0 counts calls of every kind; the others are indexed by the value of Call.
std::array<std::atomic<long>, 4> made{};
std::atomic<long> failing{0};
std::atomic<int> failingKind{0};
std::atomic<int> failingError{0};

// Counts the call; true when it is the one armed to fail (errno is set).
bool injected(Call kind) {
  const long any = made[0].fetch_add(1, std::memory_order_relaxed) + 1;
  const long own = made[static_cast<std::size_t>(kind)].fetch_add(1, std::memory_order_relaxed) + 1;
  const long armed = failing.load(std::memory_order_relaxed);
  if (armed == 0) return false;
  const int armedKind = failingKind.load(std::memory_order_relaxed);
  if (armedKind != static_cast<int>(kind) && armedKind != 0) return false;
  // Counts run from the start of the process, not from failCall. After 5 writes, arming 7 for
  // Call::Write lets the sixth through and fails the seventh; a number already passed does not
  // fire.
  if ((armedKind == 0 ? any : own) != armed) return false;
  // Disarms before failing, so a retry by the caller reaches the system.
  failing.store(0, std::memory_order_relaxed);
  errno = failingError.load(std::memory_order_relaxed);
  return true;
}

}  // namespace

ssize_t pwrite(int fd, const void* bytes, std::size_t size, off_t offset) {
  return injected(Call::Write) ? -1 : ::pwrite(fd, bytes, size, offset);
}

ssize_t write(int fd, const void* bytes, std::size_t size) {
  return injected(Call::Write) ? -1 : ::write(fd, bytes, size);
}

int fsync(int fd) { return injected(Call::Sync) ? -1 : ::fsync(fd); }

int ftruncate(int fd, off_t length) { return injected(Call::Truncate) ? -1 : ::ftruncate(fd, length); }

long callsMade(Call kind) { return made[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed); }

void failCall(long nth, int error, Call kind) {
  failingError.store(error, std::memory_order_relaxed);
  failingKind.store(static_cast<int>(kind), std::memory_order_relaxed);
  failing.store(nth, std::memory_order_relaxed);
}

void disarm() { failing.store(0, std::memory_order_relaxed); }

}  // namespace os::io
