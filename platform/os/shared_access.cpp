#include "platform/os/shared_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/os/file_name.h"

namespace os {

namespace {

constexpr mode_t kPermissions = 07777;
constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;
constexpr mode_t kReadWrite = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

// What a folder lets the group and the others do, turned into a file's mode.
mode_t fileModeInFolder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return kOwnerReadWrite;
  return kOwnerReadWrite | (info.st_mode & (S_IRGRP | S_IWGRP | S_IROTH));
}

// A descriptor of a file created just now takes `mode`. A refusal leaves the
// mode the creation gave: the file is there and usable by its creator.
void setMode(int fd, mode_t mode) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && (info.st_mode & kPermissions) != mode) (void)::fchmod(fd, mode);
}

int openRetrying(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

SharedAccess SharedAccess::ofDatabase(std::string path) {
  SharedAccess access;
  access.database_ = std::move(path);
  return access;
}

mode_t SharedAccess::fileMode(const std::string& newPath) const {
  if (database_.empty()) return fileModeInFolder(folderOf(newPath));
  struct stat info {};
  if (::stat(database_.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    return kOwnerReadWrite | (info.st_mode & kReadWrite);
  return fileModeInFolder(folderOf(database_));
}

mode_t SharedAccess::folderMode(const std::string& newPath) const {
  const mode_t file = fileMode(newPath);
  return file | ((file & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2);
}

int createFile(const std::string& path, int flags, const SharedAccess& access) {
  const mode_t mode = access.fileMode(path);
  const int fd = openRetrying(path, flags | O_CREAT | O_EXCL, mode);
  if (fd >= 0) setMode(fd, mode);
  return fd;
}

int openOrCreateFile(const std::string& path, int flags, const SharedAccess& access, bool* created) {
  if (created) *created = false;
  const int existing = flags & ~(O_CREAT | O_EXCL);
  // Whoever creates the file gives it its mode; the rest open it as it is.
  // A file removed between the two attempts is simply tried again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    int fd = createFile(path, existing, access);
    if (fd >= 0) {
      if (created) *created = true;
      return fd;
    }
    if (errno != EEXIST) return -1;
    fd = openRetrying(path, existing, 0);
    if (fd >= 0 || errno != ENOENT) return fd;
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
      errno = ELOOP;  // a dangling link: its target is never made
      return -1;
    }
  }
  errno = EAGAIN;
  return -1;
}

int createFolder(const std::string& path, const SharedAccess& access) {
  const mode_t mode = access.folderMode(path);
  if (::mkdir(path.c_str(), mode) != 0) return -1;
  const int fd = openRetrying(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW, 0);
  if (fd < 0) return 0;  // made, though not ours to mend any more
  struct stat info {};
  // The set-group-ID bit of a folder inherited from the shared folder keeps
  // the office's group on everything made inside it.
  if (::fstat(fd, &info) == 0) setMode(fd, mode | (info.st_mode & S_ISGID));
  ::close(fd);
  return 0;
}

int giveAccess(const std::string& path, const SharedAccess& access) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return -1;
  if (!S_ISREG(info.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  const mode_t mode = access.fileMode(path);
  if ((info.st_mode & kPermissions) == mode) return 0;
  return ::chmod(path.c_str(), mode);
}

}  // namespace os
