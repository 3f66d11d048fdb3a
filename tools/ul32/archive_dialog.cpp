#include "tools/ul32/archive_dialog.h"

#include <filesystem>

#include "platform/os/cp1251.h"
#include "tools/ul32/window.h"

namespace ul32 {

std::optional<std::string> ChooseArchiveFile(kit::FileDialogRequest dialog, const std::string& archive,
                                             const std::string& workingFolder) {
  dialog.folder = cp1251::fromUtf8(workingFolder);
  dialog.name = cp1251::fromUtf8(archive);
  dialog.filters = kit::fileFilters("Zunta Archives|*.lzh|All Files|*.*|");
  std::string chosen;
  const bool accepted = kit::fileDialog(dialog, chosen) && !chosen.empty();
  std::error_code ignored;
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

}  // namespace ul32
