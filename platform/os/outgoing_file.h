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
// A holder may instead keep no empty file at the name (WhenEmpty::Removed),
// for a file whose presence tells a user that it was made: while the name
// holds no file the holder locks nothing, so the caller keeps others out by
// holding another file as well.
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

// The same for a file written piece by piece as it is made, so that a file
// of any size takes no more memory than its buffer: the pieces go into the
// fresh file beside the target, which takes the target's name at finish(),
// after the flush to disk. A stream dropped before its finish (or destroyed)
// leaves no fresh file and the old target as it was. The first failure of a
// write sticks: the later pieces are not written and finish() reports it.
class OutgoingStream {
 public:
  OutgoingStream() = default;
  OutgoingStream(const OutgoingStream&) = delete;
  OutgoingStream& operator=(const OutgoingStream&) = delete;
  ~OutgoingStream() { drop(); }

  // The file takes `access`, as writeOutgoingFile's does.
  OutgoingWrite start(const std::string& target, const SharedAccess& access = {});
  void write(std::string_view piece);
  OutgoingWrite finish();
  void drop();

 private:
  friend class HeldOutgoingFile;
  OutgoingWrite open(const std::string& target, bool locked, const SharedAccess& access);
  // The buffer into the file, flushed to disk; 0 or the errno.
  int flushToDisk();

  int fd_ = -1;
  int error_ = 0;
  std::size_t written_ = 0;
  std::string staged_;
  std::string target_;
  std::string buffer_;
};

class HeldOutgoingFile {
 public:
  // What becomes of the file while it has no contents: it stays at its name,
  // held (and is removed at the release), or it is removed at once.
  enum class WhenEmpty { Kept, Removed };

  HeldOutgoingFile() = default;
  HeldOutgoingFile(const HeldOutgoingFile&) = delete;
  HeldOutgoingFile& operator=(const HeldOutgoingFile&) = delete;
  // Releases the file; a file this holder left empty is removed first.
  ~HeldOutgoingFile();

  // Takes the file at `path` (created empty when missing) for this holder
  // alone. EWOULDBLOCK: another open holds it; ELOOP: the name is a link.
  // The file, and each of its new contents, takes `access`. With
  // WhenEmpty::Removed an empty file is removed at once, under the lock.
  OutgoingWrite hold(const std::string& path, const SharedAccess& access = {}, WhenEmpty whenEmpty = WhenEmpty::Kept);
  bool isHeld() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // The file's contents become `contents`, whole, or the old ones stay.
  OutgoingWrite replace(std::string_view contents);
  // The same for contents written piece by piece into `stream`, which
  // starts on a fresh file beside this one, locked as this one is; the
  // finish gives it the name and this holder holds it from then on.
  OutgoingWrite startReplacement(OutgoingStream& stream);
  OutgoingWrite finishReplacement(OutgoingStream& stream);
  // The file is emptied (it stays, held, and is removed at the release), or
  // removed with WhenEmpty::Removed.
  OutgoingWrite empty();
  void release();

 private:
  // The held file removed from its name while its lock is still held, and
  // closed: 0 or the errno.
  int removeHeld();

  int fd_ = -1;  // -1 while the name holds no file of this holder
  bool leftEmpty_ = false;
  WhenEmpty whenEmpty_ = WhenEmpty::Kept;
  std::string path_;
  SharedAccess access_;
};

}  // namespace os
