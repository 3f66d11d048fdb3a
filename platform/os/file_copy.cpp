/*
 * Copies through a staged file beside the target: bytes are read in blocks, counted, converted and
 * written, then synced and renamed over the target. Each step after the loop depends on ok, so one
 * failure prevents the rename and removes the staged file. Descriptor closes both files on early
 * returns.
 */
#include "platform/os/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/os/folder_sync.h"
#include "platform/os/io_calls.h"
#include "platform/os/whole_write.h"

namespace os {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Forgets the descriptor before closing it, so the destructor cannot close the same number
  // twice. Call it once, on an open descriptor.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

bool CopyProgress::byteDone() {
  // With 250 bytes step_ is 2: the counter goes from 0 to 1 at byte 1, restarts at -2, and passes
  // zero again at bytes 4 and 7.
  if (++counter_ <= 0) return false;
  counter_ = -step_;
  percent_ = std::min(percent_ + 1, 100);
  return true;
}

bool copyFileWhole(const std::string& source, const std::string& target, unsigned char (*convert)(unsigned char),
                   const std::function<void(int percent)>& onProgress, const SharedAccess& access) {
  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (in.get() < 0 || ::fstat(in.get(), &info) != 0) return false;

  std::string staged;
  Descriptor out(createBeside(target, ".~copy-", O_WRONLY, staged, access));
  if (out.get() < 0) return false;
  CopyProgress progress(static_cast<std::uint64_t>(info.st_size));
  std::vector<unsigned char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (progress.byteDone() && onProgress) onProgress(progress.percent());
      if (convert) buffer[i] = convert(buffer[i]);
    }
    if (writeWhole(out.get(), buffer.data(), static_cast<std::size_t>(n)) != 0) {
      ok = false;
      break;
    }
  }
  // The data must be on disk before the rename, or a power cut could leave the target's name on
  // incomplete contents.
  ok = ok && io::fsync(out.get()) == 0;
  // The close stands before ok so that it also runs after a failure.
  ok = out.close() && ok;
  ok = in.close() && ok;
  ok = ok && ::rename(staged.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(staged.c_str());
    return false;
  }
  // The rename is done by now, so false from here comes with the new contents already under the
  // target's name.
  if (syncFolderOf(target) != 0) return false;
  // A copy of 250 bytes has counted only to 84, so the end is reported separately.
  if (onProgress) onProgress(100);
  return true;
}

}  // namespace os
