// The lock file of a database's lock cycles, in the share-mode layer: the
// exclusive open ("deny read-write") of a file beside the database, built
// from the same open-file-description write lock on the sentinel byte as
// ShareFile, with fewer system calls per cycle:
//
// - A connection may keep the file open between its cycles. Leaving a cycle
//   then only unlocks; entering locks again and checks that the path still
//   names the locked file (the device and inode of the path against those of
//   the open file). A file that lost the name meanwhile (removed by hand, or
//   removed by a closing connection while a second name such as a backup's
//   hard link kept it alive, or renamed away) is let go, and the path is
//   opened and locked again. Nobody holds anything between two cycles, and a
//   process that dies holds nothing, as with the exclusive open.
// - A cycle that begins a change of several transfers marks the file, and a
//   leave clears the mark only when told that the change is complete;
//   otherwise it stays, and the next holder that finds it knows that a
//   change was left part-way and puts the file right. The mark is the
//   file's length: a byte is appended to mark and another one to clear, so
//   an odd length is a mark. The check of the path's name at the enter
//   reads it, and no write ever shrinks the file.
// - The file is removed only under the lock, only while the path still names
//   it, and never while it carries a mark. A file grown long is removed at a
//   clean leave, so that the next enter makes it anew.
// - A symbolic link at the path is never followed (kIoIsLink).
#pragma once

#include <sys/types.h>

#include <cstdint>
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
  // `marked` telling whether a change was left part-way),
  // kIoSharingViolation while another open holds it, kIoIsLink, or the
  // failure of the open. A lock file the enter creates takes `access`.
  int tryEnter(const std::string& path, const SharedAccess& access, bool& marked);
  // True while the held file still has its path as its name.
  bool ownsName() const;
  // Marks the file while the lock is held.
  int mark();
  // Unlocks. With `clearMark` a mark is cleared first (a failed clear keeps
  // it); without, a mark stays for the next holder. With `keepOpen` false the
  // file is closed as well, and removed when it carries no mark and still
  // has its name.
  int leave(bool keepOpen, bool clearMark);
  // Closes without touching the file: a held lock is released, a mark stays.
  void abandon();

  bool held() const { return held_; }
  bool isOpen() const { return fd_ >= 0; }

  // What a holder sees of the changes of all holders, while it holds the
  // lock: it differs from the version at the holder's last leave when
  // another holder has marked a change since, or the file was made anew.
  struct Version {
    std::uint64_t opening = 0;
    std::uint64_t length = 0;
    bool operator==(const Version&) const = default;
  };
  Version version() const { return {openings_, length_}; }

 private:
  void closeDescriptor();
  int append();
  bool marked() const { return length_ % 2 == 1; }

  int fd_ = -1;
  std::string path_;
  dev_t device_ = 0;  // of the open file, which cannot change while it is open
  ino_t inode_ = 0;
  std::uint64_t length_ = 0;  // as the enter found it, and as this holder's appends made it
  std::uint64_t openings_ = 0;
  bool held_ = false;
};

}  // namespace os
