// A whole-file copy with a progress bar: the copy is written beside the
// target and takes its name only when complete, so a copy that fails leaves
// an old target as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/os/shared_access.h"

namespace os {

// The progress of a copy of `size` bytes: the bar moves at the first byte and
// then every size / 100 + 1 bytes, never past 100, so a file shorter than 100
// bytes moves it with every byte.
class CopyProgress {
 public:
  explicit CopyProgress(std::uint64_t size) : step_(static_cast<std::int64_t>(size / 100)) {}
  // Counts one byte; true when the bar moves, to percent().
  bool byteDone();
  int percent() const { return percent_; }

 private:
  std::int64_t step_;
  std::int64_t counter_ = 0;
  int percent_ = 0;
};

// Copies `source` to `target`, each byte passed through `convert` when it is
// given; `onProgress` gets each new position of the bar; a new target takes
// `access` (shared_access.h). False on any failure to open, read, write,
// flush, close, rename or sync the target's folder.
bool copyFileWhole(const std::string& source, const std::string& target, unsigned char (*convert)(unsigned char),
                   const std::function<void(int percent)>& onProgress, const SharedAccess& access = {});

}  // namespace os
