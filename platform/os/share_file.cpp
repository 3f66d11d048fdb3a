#include "platform/os/share_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/os/io_calls.h"
#include "platform/os/io_status.h"
#include "platform/os/share_lock.h"

namespace os {
namespace {

// A path that keeps failing the identity check is being deleted and re-created
// faster than we can lock it; after this many rounds we report it as busy.
constexpr int kIdentityAttempts = 1000;

bool validName(const std::string& path) { return !path.empty() && path.find('\0') == std::string::npos; }

int openDescriptor(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_RDWR | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int openDescriptor(const std::string& path, OpenStatus status, int flags, const SharedAccess& access) {
  switch (status) {
    case OpenStatus::Old: return openDescriptor(path, flags);
    case OpenStatus::New: return createFile(path, flags | O_RDWR | O_NOCTTY, access);
    case OpenStatus::Unknown: return openOrCreateFile(path, flags | O_RDWR | O_NOCTTY, access);
  }
  return -1;
}

// True when `path` still names the file open on `fd`. A lock is only worth
// anything on the file that the path names: somebody may have deleted the file
// (and somebody else re-created it) between our open and our lock.
bool namesSameFile(int fd, const std::string& path) {
  struct stat held {
  }, named{};
  if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Opens an existing file and takes its write lock, for remove and rename.
// On success `fd` holds the locked file that `path` names.
int lockExistingForWrite(const std::string& path, int& fd) {
  for (int attempt = 0; attempt < kIdentityAttempts; ++attempt) {
    fd = openDescriptor(path, 0);
    if (fd < 0) return statusOfOpenError(errno);
    const int locked = lockShareSentinel(fd, F_WRLCK);
    if (locked != kIoOk) {
      ::close(fd);
      fd = -1;
      return locked;
    }
    if (namesSameFile(fd, path)) return kIoOk;
    ::close(fd);
    fd = -1;
  }
  return kIoSharingViolation;
}

void closeQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

int statusOfOpenError(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return kIoNotFound;
    case EEXIST: return kIoAlreadyExists;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return kIoAccessDenied;
    case EROFS: return kIoReadOnly;
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return kIoBadName;
    case ENOSPC:
    case EDQUOT: return kIoNoSpace;
    default: return kIoFailed;
  }
}

int lockShareSentinel(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(kShareLockOffset);
  lock.l_len = 1;
  lock.l_pid = 0;  // required by F_OFD_SETLK
  while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? kIoSharingViolation : kIoFailed;
  }
  return kIoOk;
}

int statusOfRefusingOpen(int err, const std::string& path) {
  struct stat info {};
  if ((err == ELOOP || err == EEXIST) && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return kIoIsLink;
  return statusOfOpenError(err);
}

ShareFile::ShareFile(ShareFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), sharing_(other.sharing_), path_(std::move(other.path_)) {}

ShareFile& ShareFile::operator=(ShareFile&& other) noexcept {
  if (this != &other) {
    if (isOpen()) close(CloseMode::Keep);
    fd_ = std::exchange(other.fd_, -1);
    sharing_ = other.sharing_;
    path_ = std::move(other.path_);
  }
  return *this;
}

ShareFile::~ShareFile() {
  if (isOpen()) close(CloseMode::Keep);
}

int ShareFile::open(const std::string& path, OpenStatus status, Sharing sharing, Links links,
                    const SharedAccess& access) {
  if (isOpen()) close(CloseMode::Keep);
  if (!validName(path)) return kIoBadName;
  const int flags = links == Links::Refuse ? O_NOFOLLOW : 0;
  const short lockType = sharing == Sharing::DenyNone ? F_RDLCK : F_WRLCK;
  for (int attempt = 0; attempt < kIdentityAttempts; ++attempt) {
    int fd = openDescriptor(path, status, flags, access);
    if (fd < 0) {
      const int err = errno;
      // O_CREAT | O_EXCL never follows a link either: a link, dangling or
      // not, is an existing name to it.
      return links == Links::Refuse ? statusOfRefusingOpen(err, path) : statusOfOpenError(err);
    }
    const int locked = lockShareSentinel(fd, lockType);
    if (locked != kIoOk) {
      ::close(fd);
      return locked;
    }
    if (namesSameFile(fd, path)) {
      fd_ = fd;
      sharing_ = sharing;
      path_ = path;
      return kIoOk;
    }
    ::close(fd);  // a stale file: open again by name
  }
  return kIoSharingViolation;
}

int ShareFile::close(CloseMode mode) {
  if (!isOpen()) return kIoNotOpen;
  int result = kIoOk;
  if (mode == CloseMode::Delete) {
    if (sharing_ == Sharing::DenyNone) result = lockShareSentinel(fd_, F_WRLCK);
    if (result == kIoOk) {
      // Our lock protects the file we opened; if the path has come to name
      // another file, that one is not ours to delete.
      if (!namesSameFile(fd_, path_))
        result = kIoRemoveFailed;
      else if (::unlink(path_.c_str()) != 0)
        result = errno == ENOENT ? kIoNotFound : errno == EACCES || errno == EPERM ? kIoAccessDenied : kIoRemoveFailed;
    }
  }
  // The descriptor is gone after close() even when it reports an error.
  if (::close(fd_) != 0 && result == kIoOk) result = kIoCloseFailed;
  fd_ = -1;
  path_.clear();
  return result;
}

int ShareFile::readAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  if (!isOpen()) return kIoNotOpen;
  if (offset > kShareLockOffset || size > kShareLockOffset - offset) return kIoReadFailed;
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return kIoReadFailed;
    }
    if (n == 0) {
      std::memset(bytes + done, 0, size - done);
      return kIoShortRead;
    }
    done += static_cast<std::size_t>(n);
  }
  return kIoOk;
}

int ShareFile::writeAt(std::uint64_t offset, const void* buffer, std::size_t size) const {
  if (!isOpen()) return kIoNotOpen;
  if (offset > kShareLockOffset || size > kShareLockOffset - offset) return kIoWriteFailed;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = io::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == ENOSPC || errno == EDQUOT ? kIoNoSpace : kIoWriteFailed;
    }
    if (n == 0) return kIoWriteFailed;
    done += static_cast<std::size_t>(n);
  }
  return kIoOk;
}

int ShareFile::flush() const {
  if (!isOpen()) return kIoNotOpen;
  while (io::fsync(fd_) != 0) {
    if (errno == EINTR) continue;
    // Devices and pipes have nothing to sync.
    if (errno == EINVAL || errno == EROFS) return kIoOk;
    return errno == ENOSPC || errno == EDQUOT ? kIoNoSpace : kIoWriteFailed;
  }
  return kIoOk;
}

int ShareFile::truncate(std::uint64_t bytes) const {
  if (!isOpen()) return kIoNotOpen;
  if (bytes > kShareLockOffset) return kIoWriteFailed;
  while (io::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) {
    if (errno == EINTR) continue;
    return errno == ENOSPC || errno == EDQUOT ? kIoNoSpace : kIoWriteFailed;
  }
  return kIoOk;
}

int ShareFile::size(std::uint64_t& bytes) const {
  if (!isOpen()) return kIoNotOpen;
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return kIoFailed;
  bytes = static_cast<std::uint64_t>(info.st_size);
  return kIoOk;
}

bool fileExists(const std::string& path) {
  bool exists = false;
  return checkExists(path, exists) == kIoOk && exists;
}

int checkExists(const std::string& path, bool& exists) {
  exists = false;
  if (!validName(path)) return kIoBadName;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    exists = true;
    return kIoOk;
  }
  if (errno == ENOENT || errno == ENOTDIR) return kIoOk;
  return statusOfOpenError(errno);
}

int removeFile(const std::string& path) {
  if (!validName(path)) return kIoBadName;
  int fd = -1;
  const int locked = lockExistingForWrite(path, fd);
  if (locked != kIoOk) return locked;
  int result = kIoOk;
  if (::unlink(path.c_str()) != 0) result = errno == EACCES || errno == EPERM ? kIoAccessDenied : kIoRemoveFailed;
  closeQuietly(fd);
  return result;
}

int renameFile(const std::string& from, const std::string& to) {
  if (!validName(from) || !validName(to)) return kIoBadName;
  for (int attempt = 0; attempt < kIdentityAttempts; ++attempt) {
    int source = -1;
    const int locked = lockExistingForWrite(from, source);
    if (locked != kIoOk) return locked;

    int target = openDescriptor(to, 0);
    if (target < 0 && errno != ENOENT) {
      const int status = statusOfOpenError(errno);
      closeQuietly(source);
      return status;
    }
    if (target >= 0) {
      struct stat a {
      }, b{};
      const bool sameAsSource =
          ::fstat(source, &a) == 0 && ::fstat(target, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
      if (sameAsSource) {
        // Both names already name one file: nothing to move.
        closeQuietly(target);
        closeQuietly(source);
        return kIoOk;
      }
      const int targetLocked = lockShareSentinel(target, F_WRLCK);
      if (targetLocked != kIoOk) {
        closeQuietly(target);
        closeQuietly(source);
        return targetLocked;
      }
      if (!namesSameFile(target, to)) {
        closeQuietly(target);
        closeQuietly(source);
        continue;
      }
    }

    int renamed;
    if (target >= 0) {
      renamed = ::rename(from.c_str(), to.c_str());  // replaces the target we hold
    } else {
      // A target created after our look must not be replaced behind its holder.
      renamed = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
      if (renamed != 0 && errno == EINVAL)  // file system without the flag
        renamed = ::rename(from.c_str(), to.c_str());
    }
    const int err = errno;
    closeQuietly(target);
    closeQuietly(source);
    if (renamed == 0) return kIoOk;
    if (err == EEXIST) continue;
    switch (err) {
      case ENOENT:
      case ENOTDIR: return kIoNotFound;
      case EACCES:
      case EPERM: return kIoAccessDenied;
      case EROFS: return kIoReadOnly;
      case ENOSPC:
      case EDQUOT: return kIoNoSpace;
      default: return kIoRenameFailed;
    }
  }
  return kIoSharingViolation;
}

}  // namespace os
