/*
 * Asks for an archive file and works out which folder to propose for it. ChooseArchiveFile
 * completes the caller's request, runs it and shows the outcome in the window; ArchivePlace
 * supplies a folder to open in.
 */
#include "tools/ul32/archive_dialog.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/cp1251.h"
#include "tools/ul32/window.h"

namespace ul32 {

std::optional<std::string> ChooseArchiveFile(kit::FileDialogRequest dialog, const std::string& archive,
                                             const std::string& folder, const std::string& workingFolder) {
  dialog.folder = cp1251::fromUtf8(folder);
  dialog.name = cp1251::fromUtf8(archive);
  dialog.filters = kit::fileFilters("Zunta Archives|*.lzh|All Files|*.*|");
  std::string chosen;
  const bool accepted = kit::fileDialog(dialog, chosen) && !chosen.empty();
  std::error_code ignored;
  // Done before the result is looked at, so that a cancelled dialog also leaves the working folder
  // current.
  std::filesystem::current_path(workingFolder, ignored);
  ShowCentreAgain();
  if (!accepted) {
    ShowCancelled();
    return std::nullopt;
  }
  std::string path = cp1251::toUtf8(chosen);
  ShowArchive(path);
  return path;
}

std::string ArchivePlace(const std::string& workingFolder) {
  std::string home;
  // Only an absolute HOME is taken; a relative or unset one leads to the account's entry in the
  // user database.
  if (const char* set = std::getenv("HOME"); set != nullptr && *set == '/') home = set;
  if (home.empty()) {
    const passwd* account = ::getpwuid(::getuid());
    if (account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/') home = account->pw_dir;
  }
  std::error_code error;
  // A home that is the working folder under another name, such as through a link, gives
  // workingFolder as well.
  if (home.empty() || !std::filesystem::is_directory(home, error) ||
      std::filesystem::equivalent(home, workingFolder, error))
    return workingFolder;
  return home;
}

}  // namespace ul32
