/*
 * Turns the command line into a checked request and tells whether two names mean one file; both
 * compare names without regard to letter case.
 */
#include "tools/ul32/arguments.h"

#include <sys/stat.h>

#include "platform/os/cp1251.h"

namespace ul32 {

namespace {

std::string folded(const std::string& name) { return cp1251::lowerCase(cp1251::fromUtf8(name)); }

bool plainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.front() == '-') return false;
  // The explicit length 2 keeps the NUL in the set; from the bare literal the set would hold only
  // "/".
  if (name.find_first_of(std::string("/\0", 2)) != std::string::npos) return false;
  for (const char* own : {kOldArchive, kOldDatabase, kLocalArchive})
    if (folded(name) == folded(own)) return false;
  return true;
}

}  // namespace

std::optional<ArchiveRequest> ReadArchiveArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3) return std::nullopt;
  ArchiveRequest request;
  const std::string& operation = arguments[0];
  if (operation == "/S" || operation == "/s")
    request.operation = Operation::Archive;
  else if (operation == "/R" || operation == "/r")
    request.operation = Operation::Restore;
  else
    return std::nullopt;
  request.database = arguments[1];
  request.archive = arguments[2];
  if (!plainName(request.database) || !plainName(request.archive)) return std::nullopt;
  // Folded, so "Base.dat" and "BASE.DAT" count as one name and are refused.
  if (folded(request.database) == folded(request.archive)) return std::nullopt;
  return request;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (folded(a) == folded(b)) return true;
  struct stat first {
  }, second{};
  // stat follows links, so a link and its target match; when either file is missing the answer is
  // false.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace ul32
