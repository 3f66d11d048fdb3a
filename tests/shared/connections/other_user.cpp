/*
 * Runs a second user as a forked process tied to the test by two pipes: one brings back a count
 * and the numbers `start` returned, the other takes a one-byte command down. The constructor waits
 * for those numbers, so the test goes on only after `start` has run. Ending the child also reaps
 * it and sets pid_ to -1, which turns later calls, the destructor's included, into no-ops.
 */
#include "other_user.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

namespace connections_test {

namespace {

// A pipe may deliver fewer bytes than asked for, hence the loop. False means end of file or an
// error, with the buffer perhaps partly filled.
bool readAll(int fd, void* buffer, std::size_t size) {
  auto* p = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void writeAll(int fd, const void* buffer, std::size_t size) {
  const auto* p = static_cast<const char*>(buffer);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n <= 0) return;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

OtherUser::OtherUser(std::function<std::vector<int>()> start, std::function<void()> finish) {
  int down[2], up[2];
  if (::pipe2(down, O_CLOEXEC) != 0 || ::pipe2(up, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(down[1]);
    ::close(up[0]);
    const std::vector<int> numbers = start();
    const auto count = static_cast<std::int32_t>(numbers.size());
    writeAll(up[1], &count, sizeof count);
    writeAll(up[1], numbers.data(), numbers.size() * sizeof(int));
    char command = 0;
    // If the pipe closes without a command, the read fails and the child ends without running
    // `finish`.
    if (readAll(down[0], &command, 1) && command == 'f' && finish) finish();
    ::_exit(0);
  }
  ::close(down[0]);
  ::close(up[1]);
  toChild_ = down[1];
  std::int32_t count = 0;
  if (pid_ > 0 && readAll(up[0], &count, sizeof count)) {
    reported_.resize(static_cast<std::size_t>(count));
    readAll(up[0], reported_.data(), reported_.size() * sizeof(int));
  }
  ::close(up[0]);
}

OtherUser::~OtherUser() { finish(); }

void OtherUser::finish() {
  if (pid_ <= 0) return;
  const char command = 'f';
  writeAll(toChild_, &command, 1);
  ::close(toChild_);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void OtherUser::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  ::close(toChild_);
  pid_ = -1;
}

}  // namespace connections_test
