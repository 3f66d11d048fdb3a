#include "platform/os/outgoing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/folder_sync.h"
#include "platform/os/io_calls.h"
#include "platform/os/io_status.h"
#include "platform/os/share_lock.h"
#include "platform/os/system_reason.h"
#include "platform/os/whole_write.h"

namespace os {

namespace {

// The share-mode write lock of the file (see share_file.h); 0 or the errno.
int lockExclusive(int fd) {
  const int status = lockShareSentinel(fd, F_WRLCK);
  return status == kIoOk ? 0 : status == kIoSharingViolation ? EWOULDBLOCK : errno;
}

// Writes the contents into a fresh file beside `target`; the descriptor stays
// open when `keepOpen` is given (the caller closes it), else it is closed and
// checked. 0 or the errno of the failing step; on failure nothing is left.
int stage(const std::string& target, std::string_view contents, const SharedAccess& access, std::string& staged,
          int* keepOpen) {
  const int fd = createBeside(target, ".~new-", O_RDWR | O_NOFOLLOW, staged, access);
  if (fd < 0) return errno;
  int error = keepOpen ? lockExclusive(fd) : 0;
  if (error == 0) error = writeWhole(fd, contents.data(), contents.size());
  if (error == 0 && io::fsync(fd) != 0) error = errno;
  if (keepOpen && error == 0) {
    *keepOpen = fd;
    return 0;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(staged.c_str());
  return error;
}

}  // namespace

std::string OutgoingWrite::reason() const {
  if (error == 0) return {};
  return SystemReasonText(error);
}

OutgoingWrite writeOutgoingFile(const std::string& path, std::string_view contents, const SharedAccess& access) {
  std::string staged;
  if (const int error = stage(path, contents, access, staged, nullptr); error != 0) return {error};
  if (::rename(staged.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(staged.c_str());
    return {error};
  }
  return {syncFolderOf(path)};
}

HeldOutgoingFile::~HeldOutgoingFile() { release(); }

OutgoingWrite HeldOutgoingFile::hold(const std::string& path, const SharedAccess& access) {
  release();
  // Opened without following a link, locked, then checked to be still the
  // file at the name: a file removed and made anew meanwhile is taken again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = openOrCreateFile(path, O_RDWR | O_NOFOLLOW | O_NOCTTY, access);
    if (fd < 0) return {errno};
    if (const int error = lockExclusive(fd); error != 0) {
      ::close(fd);
      return {error};
    }
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) != 0) {
      const int error = errno;
      ::close(fd);
      return {error};
    }
    if (!S_ISREG(opened.st_mode)) {
      ::close(fd);
      return {EINVAL};
    }
    if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      fd_ = fd;
      path_ = path;
      access_ = access;
      leftEmpty_ = opened.st_size == 0;
      return {};
    }
    ::close(fd);
  }
  return {EAGAIN};
}

OutgoingWrite HeldOutgoingFile::replace(std::string_view contents) {
  if (fd_ < 0) return {EBADF};
  std::string staged;
  int fresh = -1;
  if (const int error = stage(path_, contents, access_, staged, &fresh); error != 0) return {error};
  if (::rename(staged.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(staged.c_str());
    ::close(fresh);
    return {error};
  }
  // The old file has lost its name; the fresh one is already locked.
  ::close(fd_);
  fd_ = fresh;
  leftEmpty_ = contents.empty();
  return {syncFolderOf(path_)};
}

OutgoingWrite HeldOutgoingFile::empty() {
  if (fd_ < 0) return {EBADF};
  if (io::ftruncate(fd_, 0) != 0) return {errno};
  leftEmpty_ = true;
  return {};
}

void HeldOutgoingFile::release() {
  if (fd_ < 0) return;
  if (leftEmpty_) {
    // Removed only while it is still the file at the name and still empty.
    struct stat opened {
    }, named{};
    if (::fstat(fd_, &opened) == 0 && opened.st_size == 0 && ::lstat(path_.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      ::unlink(path_.c_str());
  }
  ::close(fd_);
  fd_ = -1;
  path_.clear();
  leftEmpty_ = false;
}

}  // namespace os
