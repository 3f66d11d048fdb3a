// The system calls of this layer that change a file or make it durable: every
// write, sync and truncate passes through here and is counted, so that a test
// can make the Nth of them fail as a failing disk would (EIO) or a full one
// (ENOSPC) and see what each step of an operation leaves behind. Outside
// tests nothing is armed and the calls go straight to the system.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace os::io {

ssize_t pwrite(int fd, const void* bytes, std::size_t size, off_t offset);
ssize_t write(int fd, const void* bytes, std::size_t size);
int fsync(int fd);
int ftruncate(int fd, off_t length);

// The seam. Calls are counted from the start of the process, all of them
// (Call::Any) and each kind on its own.
enum class Call { Any, Write, Sync, Truncate };
long callsMade(Call kind = Call::Any);
// The call of `kind` whose count reaches `nth` (callsMade(kind) + 1 is the
// next one) returns -1 with errno `error` instead of being made. Once.
void failCall(long nth, int error, Call kind = Call::Any);
void disarm();

}  // namespace os::io
