// The archive centre's command line: exactly three arguments, the operation
// ("/S" or "/s" archive, "/R" or "/r" restore), the database file and the
// archive file, both names in the working folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ul32 {

enum class Operation { Archive, Restore };

struct ArchiveRequest {
  Operation operation = Operation::Archive;
  std::string database;
  std::string archive;
};

// The names the program keeps its own files under in the working folder.
inline constexpr const char* kOldArchive = "lzh.old";
inline constexpr const char* kOldDatabase = "base.old";
inline constexpr const char* kLocalArchive = "Tmp.lzh";

// nullopt for a bad command line. The two names must be plain names of
// files in the working folder that the archiver cannot take for options
// (no folder, no leading "-"), different from each other and from the
// program's own files.
std::optional<ArchiveRequest> ReadArchiveArguments(const std::vector<std::string>& arguments);

// True when the two names stand for one file: the same text ignoring letter
// case, or two names of one existing file.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace ul32
