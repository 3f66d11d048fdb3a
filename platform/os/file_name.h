// File names that come from fixed-width, blank-padded fields.
#pragma once

#include <string>
#include <string_view>

namespace os {

// The name as the file system sees it: trailing blanks (and NULs) removed.
std::string trimmedName(std::string_view field);

// Joins a folder and a name with one slash.
std::string joinPath(std::string_view folder, std::string_view name);

// The folder a path names a file in: "." for a bare name.
std::string folderOf(std::string_view path);

}  // namespace os
