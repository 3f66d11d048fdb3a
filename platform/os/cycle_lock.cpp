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

// A path that keeps naming another file than the one just locked is being
// removed and made anew faster than we can lock it; after this many rounds
// the attempt counts as a busy lock.
constexpr int kIdentityRounds = 100;

// Two bytes a change: a file this long is made anew at a clean leave.
constexpr std::uint64_t kRenewLength = 64 * 1024;

}  // namespace

CycleLockFile::~CycleLockFile() { closeDescriptor(); }

void CycleLockFile::closeDescriptor() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  held_ = false;
  length_ = 0;
}

bool CycleLockFile::ownsName() const {
  struct stat named {};
  return fd_ >= 0 && ::lstat(path_.c_str(), &named) == 0 && named.st_dev == device_ && named.st_ino == inode_;
}

int CycleLockFile::tryEnter(const std::string& path, const SharedAccess& access, bool& marked) {
  marked = false;
  if (held_) return kIoSharingViolation;  // a second enter without a leave
  if (fd_ >= 0 && path != path_) closeDescriptor();
  for (int round = 0; round < kIdentityRounds; ++round) {
    if (fd_ < 0) {
      fd_ = openOrCreateFile(path, O_RDWR | O_NOFOLLOW | O_NOCTTY, access);
      if (fd_ < 0) return statusOfRefusingOpen(errno, path);
      path_ = path;
      struct stat opened {};
      if (::fstat(fd_, &opened) != 0) {
        closeDescriptor();
        return kIoFailed;
      }
      device_ = opened.st_dev;
      inode_ = opened.st_ino;
      ++openings_;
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
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || named.st_dev != device_ || named.st_ino != inode_) {
      closeDescriptor();  // the path names another file now, or none: open it again
      continue;
    }
    held_ = true;
    length_ = static_cast<std::uint64_t>(named.st_size);
    marked = this->marked();
    return kIoOk;
  }
  return kIoSharingViolation;
}

int CycleLockFile::append() {
  const char byte = 'W';
  ssize_t n;
  do {
    n = io::pwrite(fd_, &byte, 1, static_cast<off_t>(length_));
  } while (n < 0 && errno == EINTR);
  if (n == 1) {
    ++length_;
    return kIoOk;
  }
  return n < 0 && (errno == ENOSPC || errno == EDQUOT) ? kIoNoSpace : kIoWriteFailed;
}

int CycleLockFile::mark() {
  if (!held_) return kIoNotOpen;
  return marked() ? kIoOk : append();
}

int CycleLockFile::leave(bool keepOpen, bool clearMark) {
  if (!held_) return kIoNotOpen;
  int result = kIoOk;
  if (marked() && clearMark) result = append();
  if (!keepOpen || (!marked() && length_ >= kRenewLength)) {
    // Another user's file under our name, or the mark of an unfinished
    // change, is not ours to remove.
    if (!marked() && ownsName() && ::unlink(path_.c_str()) != 0 && errno != ENOENT && result == kIoOk)
      result = kIoRemoveFailed;
    if (::close(fd_) != 0 && result == kIoOk) result = kIoCloseFailed;
    fd_ = -1;
    held_ = false;
    length_ = 0;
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
