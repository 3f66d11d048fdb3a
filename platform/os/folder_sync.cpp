/*
 * Makes renames durable: publishFile renames first, then has syncFolderOf sync the folder that now
 * holds the name, and turns its errno into an IoStatus.
 */
#include "platform/os/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/io_calls.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"

namespace os {

int syncFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Holds the errno of the sync, since the close below may overwrite errno.
  int error = 0;
  while (io::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    // A file system that keeps no folder on a disk of its own has nothing to sync.
    if (errno != EINVAL && errno != EROFS) error = errno;
    break;
  }
  ::close(fd);
  return error;
}

int publishFile(const std::string& from, const std::string& to, bool* renamed) {
  if (renamed) *renamed = false;
  if (const int status = renameFile(from, to); status != kIoOk) return status;
  if (renamed) *renamed = true;
  // Runs only after a successful rename; a failure here leaves `renamed` true, so the caller can
  // tell it from a refused rename.
  const int error = syncFolderOf(to);
  if (error == 0) return kIoOk;
  return error == ENOSPC || error == EDQUOT ? kIoNoSpace : kIoWriteFailed;
}

}  // namespace os
