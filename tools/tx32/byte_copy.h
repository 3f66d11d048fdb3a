// The byte copy of the copy centre, with its progress and the DOS-to-Windows
// Cyrillic conversion.
#pragma once

#include <functional>
#include <string>

#include "platform/os/file_copy.h"

namespace tx32 {

using os::CopyProgress;

// DOS Cyrillic to Windows-1251: the 64 letters at 0x80..0xBF move up by 0x40
// to 0xC0..0xFF; every other byte stays.
inline unsigned char DosToWindows(unsigned char byte) {
  return byte >= 0x80 && byte <= 0xBF ? static_cast<unsigned char>(byte + 0x40) : byte;
}

// Copies `source` to `target`, converting with DosToWindows when `convert`.
// `onProgress` gets each new position of the bar. The copy takes the target's
// name only when complete.
inline bool CopyBytes(const std::string& source, const std::string& target, bool convert,
                      const std::function<void(int percent)>& onProgress) {
  return os::copyFileWhole(source, target, convert ? DosToWindows : nullptr, onProgress);
}

}  // namespace tx32
