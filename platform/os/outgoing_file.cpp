/*
 * Replaces a file by writing a fresh one beside it and renaming that over the target. A stream
 * gathers pieces in a buffer, keeps the first write error in error_, and flushes to disk before
 * the rename. The holder uses the same stream but opens it locked, and after the rename takes over
 * its descriptor, so the lock passes on with the file. In the holder path_ says whether something
 * is held, while fd_ may be -1 because an empty file was removed. A replacement has to run from
 * startReplacement through the writes to finishReplacement on one stream.
 */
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

// What a stream gathers before it writes to the file.
constexpr std::size_t kStreamBuffer = 64 * 1024;

// The share-mode write lock of the file (see share_file.h); 0 or the errno.
int lockExclusive(int fd) {
  const int status = lockShareSentinel(fd, F_WRLCK);
  // Callers here work with errno values, so the share status is translated back; for other
  // failures errno is still the one the lock call left.
  return status == kIoOk ? 0 : status == kIoSharingViolation ? EWOULDBLOCK : errno;
}

}  // namespace

std::string OutgoingWrite::reason() const {
  if (error == 0) return {};
  return SystemReasonText(error);
}

OutgoingWrite writeOutgoingFile(const std::string& path, std::string_view contents, const SharedAccess& access) {
  OutgoingStream stream;
  if (const OutgoingWrite started = stream.start(path, access); !started.ok()) return started;
  // Returns nothing: a failed write is remembered in the stream and comes out of finish().
  stream.write(contents);
  return stream.finish();
}

HeldOutgoingFile::~HeldOutgoingFile() { release(); }

OutgoingWrite HeldOutgoingFile::hold(const std::string& path, const SharedAccess& access, WhenEmpty whenEmpty) {
  release();
  // Opened without following a link, locked, then checked to be still the
  // file at the name: a file removed and made anew meanwhile is taken again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Opened for writing as well as reading, because a write lock needs a writable descriptor.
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
    // lstat looks at the name itself, so a link put there after the open does not pass as the held
    // file.
    if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      fd_ = fd;
      path_ = path;
      access_ = access;
      whenEmpty_ = whenEmpty;
      // A file that was already empty counts too, not just one created here, so release() removes
      // it unless contents arrive first.
      leftEmpty_ = opened.st_size == 0;
      if (leftEmpty_ && whenEmpty_ == WhenEmpty::Removed) {
        if (const int error = removeHeld(); error != 0) {
          release();
          return {error};
        }
      }
      return {};
    }
    ::close(fd);
  }
  // On Linux EAGAIN equals EWOULDBLOCK, so a name that changed in all 100 rounds looks to the
  // caller like a file held by another.
  return {EAGAIN};
}

OutgoingWrite HeldOutgoingFile::replace(std::string_view contents) {
  OutgoingStream stream;
  if (const OutgoingWrite started = startReplacement(stream); !started.ok()) return started;
  stream.write(contents);
  return finishReplacement(stream);
}

OutgoingWrite HeldOutgoingFile::empty() {
  if (!isHeld()) return {EBADF};
  if (whenEmpty_ == WhenEmpty::Removed) return {removeHeld()};
  // Cut in place on the held descriptor, unlike replace(): the file keeps its inode and its lock.
  if (io::ftruncate(fd_, 0) != 0) return {errno};
  leftEmpty_ = true;
  return {};
}

int HeldOutgoingFile::removeHeld() {
  // Already removed, for example by an earlier empty(); calling again is no error.
  if (fd_ < 0) return 0;
  // Removed only while it is still the file at the name.
  struct stat opened {
  }, named{};
  int error = 0;
  if (::fstat(fd_, &opened) != 0)
    error = errno;
  else if (::lstat(path_.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
           ::unlink(path_.c_str()) != 0)
    error = errno;
  // After a failure the descriptor stays open and the lock held. A name that now belongs to
  // another file is no failure: it is left alone and the descriptor is closed below.
  if (error != 0) return error;
  ::close(fd_);
  // path_ is kept, so isHeld() stays true and a later replace() can put a file at the name again.
  fd_ = -1;
  leftEmpty_ = false;
  return 0;
}

void HeldOutgoingFile::release() {
  // A path without a descriptor is what removeHeld() leaves behind; clearing the path ends the
  // hold.
  if (fd_ < 0) {
    path_.clear();
    return;
  }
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

OutgoingWrite OutgoingStream::open(const std::string& target, bool locked, const SharedAccess& access) {
  drop();
  fd_ = createBeside(target, ".~new-", O_RDWR | O_NOFOLLOW, staged_, access);
  if (fd_ < 0) return {errno};
  // Locked while it still has its temporary name, since a lock taken after the rename would leave
  // a moment when others could open the file.
  if (locked) {
    if (const int error = lockExclusive(fd_); error != 0) {
      drop();
      return {error};
    }
  }
  target_ = target;
  error_ = 0;
  written_ = 0;
  buffer_.clear();
  buffer_.reserve(kStreamBuffer);
  return {};
}

OutgoingWrite OutgoingStream::start(const std::string& target, const SharedAccess& access) {
  return open(target, false, access);
}

void OutgoingStream::write(std::string_view piece) {
  if (fd_ < 0 || error_ != 0) return;
  written_ += piece.size();
  // With 60000 bytes waiting, a piece of 10000 would make 70000, above 65536: the 60000 are
  // written and the piece starts the new buffer. A piece of 70000 is written directly, after the
  // buffer, so the order of the bytes holds.
  if (buffer_.size() + piece.size() > kStreamBuffer) {
    error_ = writeWhole(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    if (error_ == 0 && piece.size() > kStreamBuffer) {
      error_ = writeWhole(fd_, piece.data(), piece.size());
      return;
    }
  }
  if (error_ == 0) buffer_.append(piece);
}

int OutgoingStream::flushToDisk() {
  if (fd_ < 0) return EBADF;
  if (error_ == 0) error_ = writeWhole(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  if (error_ == 0 && io::fsync(fd_) != 0) error_ = errno;
  return error_;
}

OutgoingWrite OutgoingStream::finish() {
  // Without an open file this gives EBADF, so a finish() before start() or a second one reports an
  // error and renames nothing.
  int error = flushToDisk();
  if (fd_ >= 0) {
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
  }
  if (error == 0 && ::rename(staged_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    drop();
    return {error};
  }
  // The staged name is gone after the rename; forgetting it keeps drop(), which the destructor
  // also calls, from unlinking that name later.
  staged_.clear();
  return {syncFolderOf(target_)};
}

void OutgoingStream::drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!staged_.empty()) ::unlink(staged_.c_str());
  staged_.clear();
  buffer_.clear();
}

OutgoingWrite HeldOutgoingFile::startReplacement(OutgoingStream& stream) {
  if (!isHeld()) return {EBADF};
  return stream.open(path_, true, access_);
}

OutgoingWrite HeldOutgoingFile::finishReplacement(OutgoingStream& stream) {
  if (!isHeld()) return {EBADF};
  // Flushed but not closed, unlike finish(): closing the descriptor would give up the lock that
  // the holder is about to take over.
  if (const int error = stream.flushToDisk(); error != 0) {
    stream.drop();
    return {error};
  }
  if (::rename(stream.staged_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    stream.drop();
    return {error};
  }
  // The old file has lost its name; the fresh one is already locked.
  if (fd_ >= 0) ::close(fd_);
  fd_ = stream.fd_;
  // written_ counts the bytes handed to the stream, so a replacement without any leaves an empty
  // file, which is removed below or at the release.
  leftEmpty_ = stream.written_ == 0;
  // The descriptor now belongs to the holder; left in the stream, it would be closed by the
  // stream's drop() and the lock lost.
  stream.fd_ = -1;
  stream.staged_.clear();
  if (leftEmpty_ && whenEmpty_ == WhenEmpty::Removed)
    if (const int error = removeHeld(); error != 0) return {error};
  return {syncFolderOf(path_)};
}

}  // namespace os
