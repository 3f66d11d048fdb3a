/*
 * Copies a program file into memory twice: into a sealed memory file that can be started, and into
 * bytes_ for the caller to check. Both come from the same read, and they are stored together once
 * every step has succeeded, so a failed load() leaves the object unloaded.
 */
#include "platform/os/sealed_program.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/whole_write.h"

namespace os {

SealedProgram::~SealedProgram() {
  if (fd_ >= 0) ::close(fd_);
}

int SealedProgram::load(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  bytes_.clear();
  const int in = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (in < 0) return errno;
  struct stat info {};
  if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = S_ISREG(info.st_mode) ? errno : EINVAL;
    ::close(in);
    return error;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(in);
      return error;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(in);

  // Not close-on-exec: the started program reaches itself through it.
  const int fd = ::memfd_create("sealed-program", MFD_ALLOW_SEALING);
  if (fd < 0) return errno;
  if (const int error = writeWhole(fd, bytes.data(), bytes.size()); error != 0) {
    ::close(fd);
    return error;
  }
  // The seals come after the contents, because F_SEAL_WRITE refuses further writes; F_SEAL_SEAL
  // then fixes the set of seals.
  if (::fchmod(fd, 0500) != 0 ||
      ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  fd_ = fd;
  bytes_ = std::move(bytes);
  return 0;
}

std::string SealedProgram::startPath() const {
  // With descriptor 5 this is "/proc/self/fd/5". The path depends on the open descriptor, so the
  // object has to live, without another load(), until the program has started.
  return fd_ < 0 ? std::string() : "/proc/self/fd/" + std::to_string(fd_);
}

}  // namespace os
