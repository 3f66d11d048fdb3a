// The byte copy of the archive centre between the working folder and the
// place the user chooses, with its progress.
#pragma once

#include <functional>
#include <string>

#include "platform/os/file_copy.h"

namespace ul32 {

using os::CopyProgress;

// Copies `source` to `target`; `onProgress` gets each new position of the
// bar. The copy takes the target's name only when complete, and `access`
// (a copy kept in the working folder takes the database's).
inline bool CopyBytes(const std::string& source, const std::string& target,
                      const std::function<void(int percent)>& onProgress, const os::SharedAccess& access = {}) {
  return os::copyFileWhole(source, target, nullptr, onProgress, access);
}

}  // namespace ul32
