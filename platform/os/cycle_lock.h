// The lock file of a database's lock cycles, in the share-mode layer: the
// exclusive open ("deny read-write") of a file beside the database, built
// from the same open-file-description write lock on the sentinel byte as
// ShareFile, with fewer system calls per cycle:
//
// - A connection may keep the file open between its cycles. Leaving a cycle
//   then only unlocks; entering locks again and checks with one fstat that
//   the path still names the file (a file removed meanwhile has no link left,
//   and the enter opens the path again). Nobody holds anything between two
//   cycles, and a process that dies holds nothing, as with the exclusive open.
// - A cycle that begins a change of several transfers marks the file (one
//   byte); a clean leave clears the mark. The next holder that finds the mark
//   knows that a holder was killed part-way.
// - The file is removed by remove(), under the lock.
// - A symbolic link at the path is never followed (kIoIsLink).
#pragma once

#include <string>

#include "platform/os/shared_access.h"

namespace os {

class CycleLockFile {
 public:
  CycleLockFile() = default;
  CycleLockFile(const CycleLockFile&) = delete;
  CycleLockFile& operator=(const CycleLockFile&) = delete;
  ~CycleLockFile();

  // One attempt to take the lock of `path`, never waiting: kIoOk (with
  // `marked` telling whether a killed holder left its mark),
  // kIoSharingViolation while another open holds it, kIoIsLink, or the
  // failure of the open. A lock file the enter creates takes `access`.
  int tryEnter(const std::string& path, const SharedAccess& access, bool& marked);
  // Marks the file while the lock is held.
  int mark();
  // Clears a mark and unlocks; with `keepOpen` false the file is removed and
  // closed as well.
  int leave(bool keepOpen);
  // Closes without unlocking anything else: a held lock is released, the
  // mark (if any) stays for the next holder.
  void abandon();

  bool held() const { return held_; }
  bool isOpen() const { return fd_ >= 0; }

 private:
  void closeDescriptor();

  int fd_ = -1;
  std::string path_;
  bool held_ = false;
  bool marked_ = false;
};

}  // namespace os
