#pragma once
// The two steps of writing a file whole that the copy, the outgoing files and
// the sealed program share.

#include <cstddef>
#include <string>

#include "platform/os/shared_access.h"

namespace os {

// Writes all `size` bytes, going on after interruptions and short writes.
// 0, or the errno of the failing write (EIO when nothing more is taken).
int writeWhole(int fd, const void* bytes, std::size_t size);

// A new file beside `target` that nobody else has: the target's name, `tag`
// and this process's number, opened with `flags` (O_CREAT | O_EXCL and
// close-on-exec are added), with `access` (shared_access.h), so the target
// has it once the file takes the target's name. The descriptor, or -1 with
// errno set.
int createBeside(const std::string& target, const char* tag, int flags, std::string& path, const SharedAccess& access);

}  // namespace os
