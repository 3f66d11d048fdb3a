// The outside archiver lha, found in the program folder and started with an
// argument vector. Its exit code says nothing (it is 0 even when nothing was
// done), so the callers judge its work by the files it leaves.
#pragma once

#include <string>

namespace ul32 {

// The archiver in the program folder; empty when there is none.
std::string ArchiverPath();

// "a": makes `archive` holding the file `database`. False when the archiver
// could not be started.
bool RunArchiverAdd(const std::string& archiver, const std::string& archive, const std::string& database);
// "e": extracts the file `database` from `archive` into `folder`, without the
// folders an archive may name. False when the archiver could not be started.
bool RunArchiverExtract(const std::string& archiver, const std::string& archive, const std::string& database,
                        const std::string& folder);

// A new folder of the program's own in the working folder for what the
// archiver makes; removed with its contents when the object goes.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }  // relative to the working folder
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A regular file (not a link, not a folder) at `path`.
bool IsPlainFile(const std::string& path);
// True when both files can be read and hold the same bytes.
bool SameBytes(const std::string& a, const std::string& b);

}  // namespace ul32
