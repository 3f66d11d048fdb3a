// The system's reason for a failed file operation, as the user reads it: in
// Bulgarian (code page 1251) for the causes an office meets - a full disk, no
// access, a read-only folder, a link the programs refuse to follow, a file
// another user holds - and for a few more; any other error by its number and
// the C library's own (English) words.
#pragma once

#include <string>

namespace os {

// The reason of an errno value.
std::string SystemReasonText(int error);

// The reason of an I/O status of platform/os/io_status.h (the statuses that
// stand for one of the causes above; the others by their number).
std::string IoStatusReasonText(int status);

}  // namespace os
