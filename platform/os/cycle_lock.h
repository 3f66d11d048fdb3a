// The lock file of a database's lock cycles, in the share-mode layer: the
// exclusive open ("deny read-write") of a file beside the database, built
// from the same open-file-description write lock on the sentinel byte as
// ShareFile, with fewer system calls per cycle:
//
// - A connection may keep the file open between its cycles. Leaving a cycle
//   then only unlocks; entering locks again and checks that the path still
//   names the locked file (device and inode of the descriptor against those
//   of the path). A file that lost the name meanwhile (removed by hand, or
//   removed by a closing connection while a second name such as a backup's
//   hard link kept it alive) is let go, and the path is opened and locked
//   again. Nobody holds anything between two cycles, and a process that dies
//   holds nothing, as with the exclusive open.
// - A cycle that begins a change of several transfers marks the file: byte 0
//   becomes 'W', written in place. A leave clears the mark only when told
//   that the change is complete; otherwise it stays, and the next holder that
//   finds it knows that a change was left part-way and puts the file right.
// - The file is removed only under the lock, only while the path still names
//   it, and never while it carries a mark.
// - A symbolic link at the path is never followed (kIoIsLink).
#pragma once

#include <string>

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
  // failure of the open.
  int tryEnter(const std::string& path, bool& marked);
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

 private:
  void closeDescriptor();

  int fd_ = -1;
  std::string path_;
  bool held_ = false;
  bool marked_ = false;
};

}  // namespace os
