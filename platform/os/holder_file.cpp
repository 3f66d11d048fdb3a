/*
 * Maps each index to a lock of one byte at that offset, set, cleared or queried through the
 * descriptor of file_. The locks belong to that open file, so open must come before hold, release
 * and heldByOther, which otherwise return kIoNotOpen.
 */
#include "platform/os/holder_file.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/os/io_status.h"

namespace os {

namespace {

struct flock byteLock(short type, std::uint32_t index) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(index);
  lock.l_len = 1;
  lock.l_pid = 0;  // required by the F_OFD_ commands
  return lock;
}

// Taking and releasing differ only in the type. F_OFD_SETLK returns at once on a conflict, with
// EAGAIN or EACCES, and only that becomes kIoSharingViolation; an interrupted call is repeated.
int setByteLock(int fd, short type, std::uint32_t index) {
  if (fd < 0) return kIoNotOpen;
  struct flock lock = byteLock(type, index);
  while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? kIoSharingViolation : kIoFailed;
  }
  return kIoOk;
}

}  // namespace

int HolderFile::open(const std::string& path, const SharedAccess& access) {
  return file_.open(path, OpenStatus::Unknown, Sharing::DenyNone, Links::Refuse, access);
}

void HolderFile::close(bool removeWhenUnused) {
  if (!file_.isOpen()) return;
  // Refused while another open has the file: it stays for its holders.
  file_.close(removeWhenUnused ? CloseMode::Delete : CloseMode::Keep);
}

int HolderFile::hold(std::uint32_t index) { return setByteLock(file_.descriptor(), F_WRLCK, index); }

int HolderFile::release(std::uint32_t index) { return setByteLock(file_.descriptor(), F_UNLCK, index); }

int HolderFile::heldByOther(std::uint32_t index, bool& held) const {
  held = false;
  if (!file_.isOpen()) return kIoNotOpen;
  // Describes a write lock because it conflicts with read and write locks alike. The inquiry takes
  // nothing: the kernel sets l_type to F_UNLCK when the lock could be placed, and otherwise fills
  // in the lock that stands in the way.
  struct flock lock = byteLock(F_WRLCK, index);
  while (::fcntl(file_.descriptor(), F_OFD_GETLK, &lock) != 0) {
    if (errno == EINTR) continue;
    return kIoFailed;
  }
  held = lock.l_type != F_UNLCK;
  return kIoOk;
}

}  // namespace os
