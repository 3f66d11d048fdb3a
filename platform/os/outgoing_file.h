// Files handed to an authority or a bank are written whole or not at all.
//
// The new contents go into a fresh file beside the target (created with
// O_EXCL, so it can never be a link somebody planted); every write, the flush
// to disk and the close are checked, and only then does the file take the
// target's name; then the folder is synced, so that the new name survives a
// power cut. A rename replaces a link at the target's name with the file
// itself and never writes through it. On any failure before the rename the
// fresh file is removed and the old target stays as it was; a failed sync of
// the folder after it is reported as a failure too.
//
// `HeldOutgoingFile` is the same for a work file that one user at a time may
// prepare: it holds the deny-read-write share lock of platform/os/share_file.h
// on the file for as long as it lives, and the fresh file is locked before it
// takes the name, so another user's open meets the lock at every moment.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/shared_access.h"

namespace os {

// The outcome of an outgoing write: the errno of the step that failed, 0
// when the file was written whole.
struct OutgoingWrite {
  int error = 0;
  bool ok() const { return error == 0; }
  // The system's reason, in Bulgarian (platform/os/system_reason.h).
  std::string reason() const;
};

// The file takes `access` (shared_access.h), also when it replaces an old one.
OutgoingWrite writeOutgoingFile(const std::string& path, std::string_view contents, const SharedAccess& access = {});

class HeldOutgoingFile {
 public:
  HeldOutgoingFile() = default;
  HeldOutgoingFile(const HeldOutgoingFile&) = delete;
  HeldOutgoingFile& operator=(const HeldOutgoingFile&) = delete;
  // Releases the file; a file this holder left empty is removed first.
  ~HeldOutgoingFile();

  // Takes the file at `path` (created empty when missing) for this holder
  // alone. EWOULDBLOCK: another open holds it; ELOOP: the name is a link.
  // The file, and each of its new contents, takes `access`.
  OutgoingWrite hold(const std::string& path, const SharedAccess& access = {});
  bool isHeld() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // The file's contents become `contents`, whole, or the old ones stay.
  OutgoingWrite replace(std::string_view contents);
  // The file is emptied (it stays, held, and is removed at the release).
  OutgoingWrite empty();
  void release();

 private:
  int fd_ = -1;
  bool leftEmpty_ = false;
  std::string path_;
  SharedAccess access_;
};

}  // namespace os
