// Files opened with Windows-style share modes.
//
// "Deny none" and "deny read-write" are emulated with open-file-description
// locks (F_OFD_SETLK) on one sentinel byte far past any data: deny-none takes a
// read lock, deny-read-write a write lock, and a conflict is a sharing
// violation returned at once. OFD locks belong to the open file, so two opens
// in one process conflict exactly as two Windows handles do, and a process that
// dies releases its locks while the file stays behind (a "leftover").
//
// After a lock is taken the open checks that the descriptor still names the
// file at the path (somebody may have deleted and re-created it meanwhile) and
// retries when it does not. Removing or renaming a shared file, and
// close-with-delete, happen only while holding the write lock. Every
// descriptor is close-on-exec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os/shared_access.h"

namespace os {

// The byte whose lock stands for the share mode: 2^62, far beyond any file
// the suite writes and still a valid off_t. Data transfers stay below it.
inline constexpr std::uint64_t kShareLockOffset = std::uint64_t{1} << 62;

enum class OpenStatus { Old, New, Unknown };  // must exist / must not exist / create when missing
enum class Sharing { DenyNone, DenyReadWrite };
enum class CloseMode { Keep, Delete };
// Refuse: a symbolic link at the path is never followed; opening it fails
// with kIoIsLink, dangling or not. For the files a program keeps in the
// shared data folder for itself (lock and slot files), where a planted link
// would redirect its writes or block every user.
enum class Links { Follow, Refuse };

class ShareFile {
 public:
  ShareFile() = default;
  ShareFile(const ShareFile&) = delete;
  ShareFile& operator=(const ShareFile&) = delete;
  ShareFile(ShareFile&& other) noexcept;
  ShareFile& operator=(ShareFile&& other) noexcept;
  ~ShareFile();  // closes with CloseMode::Keep

  // Opens `path` for reading and writing. Returns an IoStatus; on success the
  // object holds the open file. An object that is already open is closed
  // (keep) first. A file the open creates takes `access` (shared_access.h).
  int open(const std::string& path, OpenStatus status, Sharing sharing, Links links = Links::Follow,
           const SharedAccess& access = {});
  // Closes; with CloseMode::Delete the file is removed while this open still
  // holds (or first upgrades to) the write lock. The descriptor is closed in
  // every case; when the upgrade is refused the result is kIoSharingViolation
  // and the file stays. Returns an IoStatus.
  int close(CloseMode mode = CloseMode::Keep);

  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  int descriptor() const { return fd_; }

  // Byte transfers at an absolute offset. A read that reaches the end of the
  // file before `size` bytes is kIoShortRead; the bytes that were there are in
  // the buffer and the rest of it is zero. A write is visible to every other
  // process at once; flush() (fsync) is only for durability on disk.
  int readAt(std::uint64_t offset, void* buffer, std::size_t size) const;
  int writeAt(std::uint64_t offset, const void* buffer, std::size_t size) const;
  int flush() const;
  // The file ends after `bytes` bytes.
  int truncate(std::uint64_t bytes) const;
  int size(std::uint64_t& bytes) const;

 private:
  int fd_ = -1;
  Sharing sharing_ = Sharing::DenyNone;
  std::string path_;
};

// Record-oriented access over a ShareFile: record numbers start at 1, and one
// transfer may be longer than a record, continuing into the following records.
class RecordFile {
 public:
  RecordFile() = default;
  int open(const std::string& path, std::size_t recordLength, OpenStatus status, Sharing sharing,
           Links links = Links::Follow, const SharedAccess& access = {});
  int close(CloseMode mode = CloseMode::Keep);
  bool isOpen() const { return file_.isOpen(); }
  std::size_t recordLength() const { return recordLength_; }

  // kIoBadRecord for a record number below 1 or a transfer that would touch
  // the bytes from kShareLockOffset on.
  int read(std::int64_t record, void* buffer, std::size_t size) const;
  int write(std::int64_t record, const void* buffer, std::size_t size) const;
  int flush() const { return file_.flush(); }
  ShareFile& file() { return file_; }

 private:
  ShareFile file_;
  std::size_t recordLength_ = 512;
};

// Whole-file operations on shared files. `remove` and `rename` first take the
// write lock of the file's sentinel byte, so they fail with a sharing
// violation while another open holds the file. `rename` replaces an existing
// target only while holding the target's write lock as well.
bool fileExists(const std::string& path);
// The same inquiry with a status: kIoOk with `exists` set, or the failure of
// the inquiry itself (for example kIoAccessDenied on the folder).
int checkExists(const std::string& path, bool& exists);
int removeFile(const std::string& path);
int renameFile(const std::string& from, const std::string& to);

}  // namespace os
