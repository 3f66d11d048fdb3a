#pragma once
// The share-mode steps that ShareFile, the engine's cycle lock file and the
// held outgoing files have in common (see share_file.h for the scheme).

#include <string>

namespace os {

// Takes, converts or (F_UNLCK) releases the lock of `type` on the sentinel
// byte; never waits. kIoOk, kIoSharingViolation when another open holds a
// conflicting lock, else kIoFailed with errno kept from the failing call.
int lockShareSentinel(int fd, short type);

// The status of an open of `path` that failed with `err`: a symbolic link
// refused by O_NOFOLLOW (ELOOP, or EEXIST under O_EXCL) is kIoIsLink.
int statusOfRefusingOpen(int err, const std::string& path);

// The status of an open that failed with `err`, links not considered.
int statusOfOpenError(int err);

}  // namespace os
