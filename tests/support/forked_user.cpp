#include "support/forked_user.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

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

// Never raises SIGPIPE: a peer that has ended just does not hear it.
void sendAll(int fd, const void* buffer, std::size_t size) {
  const auto* p = static_cast<const char*>(buffer);
  while (size > 0) {
    const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n <= 0) return;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

constexpr char kFinish = 'f';

// The exit code of a child that found a file of its parent's still open in
// it after the start.
constexpr int kInheritedFile = 98;

// The descriptors open in this process, but for `except`.
std::vector<int> openDescriptors(int except = -1) {
  std::vector<int> open;
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return open;
  while (const dirent* entry = ::readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    if (entry->d_name[0] != '.' && fd != ::dirfd(dir) && fd != except) open.push_back(fd);
  }
  ::closedir(dir);
  return open;
}

int threadCount() {
  int threads = 0;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(dir)) threads += entry->d_name[0] != '.' ? 1 : 0;
    ::closedir(dir);
  }
  return threads;
}

// What the test program was started with (the runner's own files among them).
const std::vector<int> kOpenAtStart = openDescriptors();

// A forked child starts as a program started afresh would: the descriptors a
// start closes (close-on-exec, which every descriptor of the engine and of the
// share modes is) are closed here. Closing is not unlocking: a share-mode lock
// belongs to the open file, which the parent still holds, so the parent's
// locks stay the parent's and the child's own opens meet them as another
// process's. Descriptors the test hands on (pipes made without close-on-exec)
// stay. False when a file the test program opened is still open: every
// program started by ours would inherit it.
bool startClean(int keep) {
  bool clean = true;
  for (const int fd : openDescriptors(keep)) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags < 0) continue;
    if ((flags & FD_CLOEXEC) != 0) {
      ::close(fd);
      continue;
    }
    struct stat st {};
    if (std::find(kOpenAtStart.begin(), kOpenAtStart.end(), fd) == kOpenAtStart.end() && ::fstat(fd, &st) == 0 &&
        S_ISREG(st.st_mode)) {
      char path[512] = {};
      const std::string link = "/proc/self/fd/" + std::to_string(fd);
      if (::readlink(link.c_str(), path, sizeof path - 1) < 0) path[0] = '\0';
      std::fprintf(stderr, "forked child: descriptor %d (%s) is open without close-on-exec\n", fd, path);
      clean = false;
    }
  }
  return clean;
}

pid_t forkClean(const std::function<int()>& body, int keep) {
  // Only the thread that forks goes on in the child: a lock another thread
  // held at that moment (the allocator's among them) is never released there.
  const int threads = threadCount();
  EXPECT_EQ(threads, 1) << "a child forked while " << threads << " threads run may hang";
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    if (!startClean(keep)) ::_exit(kInheritedFile);
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  return pid;
}

}  // namespace

pid_t startChild(const std::function<int()>& body) { return forkClean(body, -1); }

int waitChild(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runInChild(const std::function<int()>& body) { return waitChild(startChild(body)); }

std::vector<int> awaitChildren(std::chrono::milliseconds bound) {
  std::vector<int> codes;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, WNOHANG);
    if (ended > 0) {
      codes.push_back(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      continue;
    }
    if (ended < 0 && errno == EINTR) continue;
    if (ended < 0 || std::chrono::steady_clock::now() >= deadline) return codes;  // none left, or the bound passed
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void ForkedUser::Line::report(const std::vector<int>& numbers) {
  const auto count = static_cast<std::int32_t>(numbers.size());
  sendAll(fd_, &count, sizeof count);
  sendAll(fd_, numbers.data(), numbers.size() * sizeof(int));
}

bool ForkedUser::Line::awaitFinish() {
  char word = 0;
  return readAll(fd_, &word, 1) && word == kFinish;
}

ForkedUser::ForkedUser(std::function<int(Line&)> body) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  pid_ = forkClean(
      [&] {
        Line line(ends[1]);
        return body(line);
      },
      ends[1]);
  ::close(ends[1]);
  line_ = ends[0];
  std::int32_t count = 0;
  if (pid_ > 0 && readAll(line_, &count, sizeof count) && count > 0) {
    reported_.resize(static_cast<std::size_t>(count));
    if (!readAll(line_, reported_.data(), reported_.size() * sizeof(int))) reported_.clear();
  }
}

ForkedUser::ForkedUser(std::function<std::vector<int>()> start, std::function<void()> finish)
    : ForkedUser([start = std::move(start), finish = std::move(finish)](Line& test) {
        test.report(start());
        if (test.awaitFinish() && finish) finish();
        return 0;
      }) {}

ForkedUser::~ForkedUser() {
  if (pid_ <= 0) return;
  const int code = finish();
  EXPECT_EQ(code, 0) << "a forked user ended with " << code;
}

int ForkedUser::finish() {
  if (pid_ <= 0) return -1;
  sendAll(line_, &kFinish, 1);
  ::close(line_);
  const int code = waitChild(std::exchange(pid_, -1));
  return code;
}

void ForkedUser::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  const int code = waitChild(std::exchange(pid_, -1));
  ::close(line_);
  EXPECT_EQ(code, 128 + SIGKILL) << "the forked user had ended before it was killed";
}

}  // namespace testing_support
