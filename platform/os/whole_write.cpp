/*
 * Writes a buffer completely to a descriptor, and creates a uniquely named file next to a target
 * by trying numbered names until one is free.
 */
#include "platform/os/whole_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/io_calls.h"

namespace os {

int writeWhole(int fd, const void* bytes, std::size_t size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = io::write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // Zero bytes taken with size left would otherwise loop forever.
    if (n == 0) return EIO;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int createBeside(const std::string& target, const char* tag, int flags, std::string& path, const SharedAccess& access) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = target + tag + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = createFile(path, flags | O_NOCTTY, access);
    // Only a taken name moves on to the next number; other failures return at once with errno
    // intact.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace os
