// Other users' programs as real processes. A forked child runs a body and
// ends with the body's result as its exit code; a forked user reports numbers
// to the test (a slot taken, a result), then waits until the test tells it to
// finish, or until it is killed as a crash would end it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

namespace testing_support {

// Forks a process that runs `body` and ends with its result (99 when it
// throws); the parent goes on at once.
pid_t startChild(const std::function<int()>& body);
// Waits for the end of a child: its exit code, 128 + the signal that ended
// it, or -1 when it cannot be waited for.
int waitChild(pid_t pid);
// Both: runs `body` in a child process and waits for its end.
int runInChild(const std::function<int()>& body);
// Waits until this process has no child left, `bound` at most: those that a
// program under test started without waiting for them, and those that a
// killed program left (they come to the test's process). The exit codes, as
// waitChild gives them, of those that ended meanwhile, in the order they
// ended.
std::vector<int> awaitChildren(std::chrono::milliseconds bound = std::chrono::seconds(60));

class ForkedUser {
 public:
  // The forked process's line to the test.
  class Line {
   public:
    explicit Line(int fd) : fd_(fd) {}
    void report(const std::vector<int>& numbers);
    // Waits for the test's word: true when it says finish, false when the
    // test is gone without a word.
    bool awaitFinish();
    // The line itself, to wait for the word beside other descriptors (poll).
    int descriptor() const { return fd_; }

   private:
    int fd_;
  };

  // `body` runs in the forked process: it reports once, usually awaits the
  // word to finish, and its result is the exit code. Returns once the report
  // came, or the process ended without one.
  explicit ForkedUser(std::function<int(Line&)> body);
  // `start` runs and its numbers are reported; told to finish, `finish` runs.
  ForkedUser(std::function<std::vector<int>()> start, std::function<void()> finish = {});
  ~ForkedUser();  // finishes, unless it has ended; an exit code other than 0 fails the test
  ForkedUser(const ForkedUser&) = delete;
  ForkedUser& operator=(const ForkedUser&) = delete;

  const std::vector<int>& reported() const { return reported_; }
  // Tells it to finish and waits for its end: the exit code as waitChild
  // gives it; -1 when it has already ended.
  [[nodiscard]] int finish();
  void kill();  // SIGKILL, and waits for its end

 private:
  pid_t pid_ = -1;
  int line_ = -1;
  std::vector<int> reported_;
};

}  // namespace testing_support
