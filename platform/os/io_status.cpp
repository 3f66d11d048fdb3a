/*
 * Turns a status number into a fixed English text through one switch that keeps no state. The
 * views point at string literals, so they stay valid for the whole run and need no freeing.
 */
#include "platform/os/io_status.h"

namespace os {

std::string_view describeIoStatus(int status) {
  switch (status) {
    case kIoOk: return "no error";
    case kIoNotFound: return "file not found";
    case kIoAlreadyExists: return "file already exists";
    case kIoSharingViolation: return "file is in use by another open";
    case kIoAccessDenied: return "access denied";
    case kIoShortRead: return "end of file reached before the transfer was complete";
    case kIoReadFailed: return "read failed";
    case kIoWriteFailed: return "write failed";
    case kIoNotOpen: return "file is not open";
    case kIoBadName: return "invalid file name";
    case kIoCloseFailed: return "close failed";
    case kIoRemoveFailed: return "remove failed";
    case kIoRenameFailed: return "rename failed";
    case kIoNoSpace: return "no space left on the device";
    case kIoBadRecord: return "record number out of range";
    case kIoIsLink: return "the name is a symbolic link";
    case kIoReadOnly: return "read-only file system";
    case kIoFailed: return "operating system error";
    // The parameter is a plain int, so a number outside the enum can arrive: 16 gives "write
    // failed", while 27 has no case and ends here.
    default: return "unknown I/O status";
  }
}

}  // namespace os
