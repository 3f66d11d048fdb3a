/*
 * Forks a child that opens a share file and is steered over two pipes. The child first reports its
 * open status as an int, then waits for a one-byte command and answers with the status of its
 * close. Closing and killing both reap the child.
 */
#include "foreign_open.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace os_test {
namespace {

// Fixed numbers let the child close everything from 3 to 99 and from 102 up while keeping its two
// pipe ends.
constexpr int kToChild = 100;  // descriptor numbers inside the child
constexpr int kFromChild = 101;

bool readInt(int fd, int& value) { return ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value); }
void writeInt(int fd, int value) {
  if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(99);
}

[[noreturn]] void childMain(const std::string& path, os::OpenStatus status, os::Sharing sharing) {
  // Drop every descriptor inherited from the test, including open share
  // files, so the child holds only what it opens itself.
  ::close_range(3, kToChild - 1, 0);
  ::close_range(kFromChild + 1, ~0U, 0);
  os::ShareFile file;
  const int opened = file.open(path, status, sharing);
  writeInt(kFromChild, opened);
  char command = 0;
  // After a failed open there is nothing to hold, and a read without a byte means the parent's end
  // is gone.
  if (opened != 0 || ::read(kToChild, &command, 1) != 1) _exit(0);
  writeInt(kFromChild, file.close(command == 'd' ? os::CloseMode::Delete : os::CloseMode::Keep));
  // _exit skips the exit handlers and stdio buffers copied from the test process by the fork.
  _exit(0);
}

}  // namespace

ForeignOpen::ForeignOpen(const std::string& path, os::OpenStatus status, os::Sharing sharing) {
  int down[2], up[2];
  if (::pipe(down) != 0 || ::pipe(up) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    if (::dup2(down[0], kToChild) < 0 || ::dup2(up[1], kFromChild) < 0) _exit(98);
    childMain(path, status, sharing);
  }
  ::close(down[0]);
  ::close(up[1]);
  toChild_ = down[1];
  fromChild_ = up[0];
  // Waiting here means the child's open has been decided before the constructor returns.
  if (!readInt(fromChild_, openStatus_)) throw std::runtime_error("the holder did not report");
}

int ForeignOpen::close(os::CloseMode mode) {
  const char command = mode == os::CloseMode::Delete ? 'd' : 'k';
  int status = -1;
  if (::write(toChild_, &command, 1) != 1 || !readInt(fromChild_, status)) status = -1;
  int ignored = 0;
  ::waitpid(pid_, &ignored, 0);
  pid_ = -1;
  return status;
}

void ForeignOpen::kill() {
  // A reaped child has pid_ at -1, which ::kill would take as every process it may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int ignored = 0;
  ::waitpid(pid_, &ignored, 0);
  pid_ = -1;
}

ForeignOpen::~ForeignOpen() {
  kill();
  ::close(toChild_);
  ::close(fromChild_);
}

const char* probePath() { return ZUNTA_OS_PROBE; }

}  // namespace os_test
