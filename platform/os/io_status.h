// I/O status numbers of the operating-system layer. The engine shows them to
// the user inside its error texts, so they are stable, at most four digits,
// and keep clear of the engine's own codes (70..99) and of 101 and 1234.
#pragma once

#include <string_view>

namespace os {

enum IoStatus : int {
  kIoOk = 0,
  kIoNotFound = 10,          // open "old" of a missing file, remove of a missing file
  kIoAlreadyExists = 11,     // open "new" of an existing file
  kIoSharingViolation = 12,  // another open holds a conflicting share mode
  kIoAccessDenied = 13,      // permissions
  kIoShortRead = 14,         // the transfer reached the end of the file
  kIoReadFailed = 15,
  kIoWriteFailed = 16,
  kIoNotOpen = 17,  // operation on a file that is not open
  kIoBadName = 18,  // empty name, or a name the file system refuses
  kIoCloseFailed = 19,
  kIoRemoveFailed = 20,
  kIoRenameFailed = 21,
  kIoNoSpace = 22,
  kIoBadRecord = 23,  // record number below 1, record length 0, or past the largest offset
  kIoIsLink = 24,     // a symbolic link where the program opens its own file (Links::Refuse)
  kIoReadOnly = 25,   // the file system is mounted read-only
  kIoFailed = 29,     // any other failure of the operating system
};

// A short English description of a status, for messages and test output.
std::string_view describeIoStatus(int status);

}  // namespace os
