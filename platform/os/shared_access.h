// Files the programs create in the shared data folder are made for every
// account that may open the database they belong to, whatever the creator's
// umask: several clerks' accounts of one office work on one folder.
//
// A new file takes the read and write bits of that database (its owner always
// reads and writes it); a new folder the same, searchable where readable.
// While there is no database yet (the first database of a firm, a file copied
// elsewhere) the folder the file is made in stands for it: the group and the
// others read where they may read the folder, the group writes where it may
// write into the folder, the others never write.
//
// Only a file this process has just created is given its mode (on the open
// descriptor), so nobody else's file is ever changed. A file system without
// Unix modes (a CIFS mount without the Unix extensions) may refuse or ignore
// the change; the file then has the mode the mount gives every file.
#pragma once

#include <sys/types.h>

#include <string>

namespace os {

class SharedAccess {
 public:
  // The access of the folder each new file is made in.
  SharedAccess() = default;
  // The access of the database at `path`; of its folder while it is missing.
  static SharedAccess ofDatabase(std::string path);

  // The permission bits of a new file or folder at `newPath`, as the database
  // or the folder has them now.
  mode_t fileMode(const std::string& newPath) const;
  mode_t folderMode(const std::string& newPath) const;

 private:
  std::string database_;
};

// open(2) of a new file: O_CREAT | O_EXCL | O_CLOEXEC are added to `flags`, so
// nothing is created through a link. The descriptor, or -1 with errno set.
int createFile(const std::string& path, int flags, const SharedAccess& access);

// open(2) that creates the file when it is missing (O_CREAT without O_EXCL);
// only a file this call created takes the access, an existing one keeps its
// mode. A dangling link at the path is not created through (-1, ELOOP). The
// descriptor, or -1 with errno set; `created` tells whether the file is new.
int openOrCreateFile(const std::string& path, int flags, const SharedAccess& access, bool* created = nullptr);

// mkdir(2) of a new folder that takes the access (a set-group-ID bit that the
// folder inherits stays). 0, or -1 with errno set.
int createFolder(const std::string& path, const SharedAccess& access);

// A file an outside program has just made for this process (an archive, an
// extracted database) takes the access; a link is not followed. 0, or -1
// with errno set.
int giveAccess(const std::string& path, const SharedAccess& access);

}  // namespace os
