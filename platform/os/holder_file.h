// Proof that a holder lives. A holder file lies beside the shared data and
// holds no data: each of its bytes stands for one thing that a program may
// hold (an entry of a table the programs share), and the program that holds
// the thing keeps that byte write-locked with an open-file-description lock
// (F_OFD_SETLK) for as long as it holds it. The kernel lets the byte go when
// the program closes the file or ends, however it ends, so a thing whose
// byte nobody holds has no living holder, whatever a table says. Another
// open asks with F_OFD_GETLK; an open never sees its own bytes as held by
// another, and two opens in one process are two holders.
//
// The file is opened in the share-mode scheme of share_file.h with "deny
// none" (the read lock of the sentinel byte): it is removed only by a close
// that finds no other open of it, under the sentinel's write lock, so nobody
// who holds a byte ever loses the file under it. A link at its name is never
// followed; a new file takes the access of the data it belongs to and is
// close-on-exec, so a started program holds nothing of its starter's.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/share_file.h"

namespace os {

class HolderFile {
 public:
  // Opens the file at `path`, made when missing with `access`: kIoOk,
  // kIoIsLink, or the failure of the open. An open object is closed first.
  int open(const std::string& path, const SharedAccess& access);
  // Closes; every byte this open holds goes with it. With `removeWhenUnused`
  // the file is removed when no other open has it.
  void close(bool removeWhenUnused);
  bool isOpen() const { return file_.isOpen(); }
  const std::string& path() const { return file_.path(); }

  // Takes byte `index` for this open, never waiting: kIoOk, or
  // kIoSharingViolation while another open holds it.
  int hold(std::uint32_t index);
  // Lets byte `index` go.
  int release(std::uint32_t index);
  // Whether another open holds byte `index`: kIoOk with `held` set, or the
  // failure of the inquiry.
  int heldByOther(std::uint32_t index, bool& held) const;

 private:
  ShareFile file_;
};

}  // namespace os
