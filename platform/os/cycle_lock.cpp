#include "platform/os/cycle_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/io_calls.h"
#include "platform/os/io_status.h"
#include "platform/os/share_lock.h"

namespace os {

namespace {

constexpr char kMarked = 'W';
constexpr char kClear = '-';

// A path that keeps naming another file than the one just locked is being
// removed and made anew faster than we can lock it; after this many rounds
// the attempt counts as a busy lock.
constexpr int kIdentityRounds = 100;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int writeMarkByte(int fd, char byte) {
  ssize_t n;
  do {
    n = io::pwrite(fd, &byte, 1, 0);
  } while (n < 0 && errno == EINTR);
  if (n == 1) return kIoOk;
  return n < 0 && (errno == ENOSPC || errno == EDQUOT) ? kIoNoSpace : kIoWriteFailed;
}

}  // namespace

CycleLockFile::~CycleLockFile() { closeDescriptor(); }

void CycleLockFile::closeDescriptor() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  held_ = false;
  marked_ = false;
}

bool CycleLockFile::ownsName() const {
  struct stat opened {
  }, named{};
  return fd_ >= 0 && ::fstat(fd_, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && sameFile(opened, named);
}

int CycleLockFile::tryEnter(const std::string& path, bool& marked) {
  marked = false;
  if (held_) return kIoSharingViolation;  // a second enter without a leave
  if (fd_ >= 0 && path != path_) closeDescriptor();
  for (int round = 0; round < kIdentityRounds; ++round) {
    if (fd_ < 0) {
      do {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
      } while (fd_ < 0 && errno == EINTR);
      if (fd_ < 0) return statusOfRefusingOpen(errno, path);
      path_ = path;
    }
    const int locked = lockShareSentinel(fd_, F_WRLCK);
    if (locked == kIoSharingViolation) {
      // Busy: but a file that has lost its name is no longer worth waiting for.
      if (ownsName()) return locked;
      closeDescriptor();
      continue;
    }
    if (locked != kIoOk) {
      closeDescriptor();
      return locked;
    }
    struct stat opened {
    }, named{};
    if (::fstat(fd_, &opened) != 0) {
      closeDescriptor();
      return kIoFailed;
    }
    if (::lstat(path.c_str(), &named) != 0 || !sameFile(opened, named)) {
      closeDescriptor();  // the path names another file now, or none: open it again
      continue;
    }
    held_ = true;
    marked_ = false;
    if (opened.st_size > 0) {
      char byte = kMarked;  // a mark that cannot be read counts: a repair of a sound file changes nothing
      marked_ = ::pread(fd_, &byte, 1, 0) != 1 || byte == kMarked;
    }
    marked = marked_;
    return kIoOk;
  }
  return kIoSharingViolation;
}

int CycleLockFile::mark() {
  if (!held_) return kIoNotOpen;
  if (marked_) return kIoOk;
  const int written = writeMarkByte(fd_, kMarked);
  if (written == kIoOk) marked_ = true;
  return written;
}

int CycleLockFile::leave(bool keepOpen, bool clearMark) {
  if (!held_) return kIoNotOpen;
  int result = kIoOk;
  if (marked_ && clearMark) {
    result = writeMarkByte(fd_, kClear);
    if (result == kIoOk) marked_ = false;
  }
  if (!keepOpen) {
    // Another user's file under our name, or the mark of an unfinished
    // change, is not ours to remove.
    if (!marked_ && ownsName() && ::unlink(path_.c_str()) != 0 && errno != ENOENT && result == kIoOk)
      result = kIoRemoveFailed;
    if (::close(fd_) != 0 && result == kIoOk) result = kIoCloseFailed;
    fd_ = -1;
    held_ = false;
    marked_ = false;
    return result;
  }
  if (lockShareSentinel(fd_, F_UNLCK) != kIoOk) {
    closeDescriptor();  // the close releases it
    return result == kIoOk ? kIoFailed : result;
  }
  held_ = false;
  return result;
}

void CycleLockFile::abandon() { closeDescriptor(); }

}  // namespace os
