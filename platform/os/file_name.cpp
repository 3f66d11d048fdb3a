/*
 * Works on the text of names and paths alone and asks the file system nothing.
 */
#include "platform/os/file_name.h"

namespace os {

std::string trimmedName(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  return std::string(field.substr(0, end));
}

std::string joinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  if (name.empty()) return std::string(folder);
  std::string path(folder);
  // A folder of "/" keeps its slash above, so "/" and "a" give "/a", while "data//" and "/a" give
  // "data/a".
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string folderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  // For a file directly under the root the part before the slash is empty, so the root itself is
  // returned.
  return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

}  // namespace os
