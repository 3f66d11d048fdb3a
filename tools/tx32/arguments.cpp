/*
 * Turns the command line into a CopyRequest and decides whether two names mean one file. The
 * caller runs SameFile only after the dialogs, when both names are final.
 */
#include "tools/tx32/arguments.h"

#include <sys/stat.h>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"

namespace tx32 {

namespace {

std::string inWorkingFolder(const std::string& name, const std::string& workingFolder) {
  // Any slash counts as a folder, so "sub/a.txt" stays relative while "a.txt" is joined to the
  // working folder.
  if (name.find('/') != std::string::npos) return name;
  return os::joinPath(workingFolder, name);
}

}  // namespace

std::optional<CopyRequest> ReadCopyArguments(const std::vector<std::string>& arguments,
                                             const std::string& workingFolder) {
  CopyRequest request;
  if (arguments.empty()) {
    request.askInput = request.askOutput = request.convert = true;
    return request;
  }
  if (arguments.size() < 2 || arguments.size() > 3) return std::nullopt;
  if (arguments[0].empty() || arguments[1].empty()) return std::nullopt;
  request.input = inWorkingFolder(arguments[0], workingFolder);
  request.output = inWorkingFolder(arguments[1], workingFolder);
  if (arguments.size() == 3) {
    const std::string& option = arguments[2];
    // Only the length is checked here: "/x" passes and sets no flag, "/copy" is refused.
    if (option.size() != 2) return std::nullopt;
    if (option == "/i" || option == "/I") request.askInput = true;
    if (option == "/o" || option == "/O") request.askOutput = true;
    if (option == "/c" || option == "/C") request.convert = request.askOutput = true;
  }
  return request;
}

bool SameFile(const std::string& a, const std::string& b) {
  // The text comparison also works when neither file exists yet.
  if (cp1251::lowerCase(cp1251::fromUtf8(a)) == cp1251::lowerCase(cp1251::fromUtf8(b))) return true;
  struct stat first {
  }, second{};
  // stat follows links, so a link to the input is recognised too; a name that cannot be examined
  // counts as a different file.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace tx32
