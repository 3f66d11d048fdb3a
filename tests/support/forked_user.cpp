#include "support/forked_user.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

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

}  // namespace

pid_t startChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  return pid;
}

int waitChild(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runInChild(const std::function<int()>& body) { return waitChild(startChild(body)); }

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
  pid_ = startChild([&] {
    ::close(ends[0]);
    Line line(ends[1]);
    return body(line);
  });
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

ForkedUser::~ForkedUser() { finish(); }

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
  waitChild(std::exchange(pid_, -1));
  ::close(line_);
}

}  // namespace testing_support
