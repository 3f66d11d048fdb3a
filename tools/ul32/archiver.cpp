/*
 * Runs the external archiver and provides what is needed to check its work: a temporary folder, a
 * file type test and a byte comparison. ArchiveDatabase adds the database to an archive, extracts
 * it again inside the WorkFolder and compares the two.
 */
#include "tools/ul32/archiver.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/os/process.h"

namespace ul32 {

std::string ArchiverPath() { return os::resolveProgram("lha.exe"); }

bool RunArchiverAdd(const std::string& archiver, const std::string& archive, const std::string& database) {
  // Anything but -1 counts as a run, so true does not prove a good archive; the caller finds that
  // out by extracting and comparing.
  return !archiver.empty() && os::runAndWait(archiver, {"a", archive, database}) != -1;
}

bool RunArchiverExtract(const std::string& archiver, const std::string& archive, const std::string& database,
                        const std::string& folder) {
  // "i" drops the folders stored with a name, "w=" puts the file into our
  // own folder: nothing the archive holds lands anywhere else.
  return !archiver.empty() && os::runAndWait(archiver, {"eiw=" + folder, archive, database}) != -1;
}

WorkFolder::WorkFolder() {
  // A writable array, because mkdtemp fills in the X's. The name is relative, so the folder must
  // be removed from the same current folder; if creation fails, path_ stays empty.
  char pattern[] = "ul32-XXXXXX";
  if (::mkdtemp(pattern)) path_ = pattern;
}

WorkFolder::~WorkFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool IsPlainFile(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link is refused even when it points to a regular
  // file.
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

bool readAll(const std::string& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool SameBytes(const std::string& a, const std::string& b) {
  std::vector<char> first, second;
  // Both files are held in memory whole, and one that cannot be read counts as different.
  return readAll(a, first) && readAll(b, second) && first == second;
}

}  // namespace ul32
