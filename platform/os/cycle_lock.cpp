#include "platform/os/cycle_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/io_status.h"
#include "platform/os/share_lock.h"

namespace os {

CycleLockFile::~CycleLockFile() { closeDescriptor(); }

void CycleLockFile::closeDescriptor() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  held_ = false;
  marked_ = false;
}

int CycleLockFile::tryEnter(const std::string& path, const SharedAccess& access, bool& marked) {
  marked = false;
  if (held_) return kIoSharingViolation;  // a second enter without a leave
  if (fd_ >= 0 && path != path_) closeDescriptor();
  for (int round = 0; round < 2; ++round) {
    if (fd_ < 0) {
      fd_ = openOrCreateFile(path, O_RDWR | O_NOFOLLOW | O_NOCTTY, access);
      if (fd_ < 0) return statusOfRefusingOpen(errno, path);
      path_ = path;
    }
    const int locked = lockShareSentinel(fd_, F_WRLCK);
    if (locked != kIoOk) {
      if (locked != kIoSharingViolation) closeDescriptor();
      return locked;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
      closeDescriptor();
      return kIoFailed;
    }
    if (info.st_nlink > 0) {
      held_ = true;
      marked_ = info.st_size > 0;
      marked = marked_;
      return kIoOk;
    }
    closeDescriptor();  // removed since our open: the path names another file now
  }
  return kIoSharingViolation;
}

int CycleLockFile::mark() {
  if (!held_) return kIoNotOpen;
  if (marked_) return kIoOk;
  const char byte = 'W';
  ssize_t n;
  do {
    n = ::pwrite(fd_, &byte, 1, 0);
  } while (n < 0 && errno == EINTR);
  if (n != 1) return errno == ENOSPC || errno == EDQUOT ? kIoNoSpace : kIoWriteFailed;
  marked_ = true;
  return kIoOk;
}

int CycleLockFile::leave(bool keepOpen) {
  if (!held_) return kIoNotOpen;
  int result = kIoOk;
  if (!keepOpen) {
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) result = kIoRemoveFailed;
    if (::close(fd_) != 0 && result == kIoOk) result = kIoCloseFailed;
    fd_ = -1;
    held_ = false;
    marked_ = false;
    return result;
  }
  if (marked_) {
    int truncated;
    do {
      truncated = ::ftruncate(fd_, 0);
    } while (truncated != 0 && errno == EINTR);
    if (truncated != 0)
      result = kIoWriteFailed;
    else
      marked_ = false;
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
