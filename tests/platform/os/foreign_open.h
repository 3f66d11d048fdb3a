// A share-mode open held by another process: the process is forked, keeps
// none of this process's descriptors, opens the file and holds it until it is
// told to close or is killed.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/os/share_file.h"

namespace os_test {

class ForeignOpen {
 public:
  ForeignOpen(const std::string& path, os::OpenStatus status, os::Sharing sharing);
  ~ForeignOpen();
  ForeignOpen(const ForeignOpen&) = delete;
  ForeignOpen& operator=(const ForeignOpen&) = delete;

  // The IoStatus of the other process's open.
  int openStatus() const { return openStatus_; }
  // Tells the process to close; returns the IoStatus of its close.
  int close(os::CloseMode mode = os::CloseMode::Keep);
  // Ends the process with SIGKILL, as a crash would.
  void kill();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  int openStatus_ = -1;
};

// Path of the probe program built beside the tests.
const char* probePath();

}  // namespace os_test
