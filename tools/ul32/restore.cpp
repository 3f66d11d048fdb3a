#include <filesystem>

#include "platform/kit/kit.h"
#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "platform/os/shared_access.h"
#include "tools/ul32/archiver.h"
#include "tools/ul32/byte_copy.h"
#include "tools/ul32/operations.h"

namespace ul32 {

using namespace cp1251::literals;

namespace {

// Restores from "Tmp.lzh". The database, when there is one, is held from
// before the copy until its replacement, so nobody connects to it meanwhile
// and nobody who is connected loses it.
Result restoreFrom(const std::string& chosen, const ArchiveRequest& request) {
  os::ShareFile held;
  bool exists = false;
  if (os::checkExists(request.database, exists) != os::kIoOk) return Result::FileError;
  if (exists && held.open(request.database, os::OpenStatus::Old, os::Sharing::DenyReadWrite) != os::kIoOk)
    return Result::ArchiverFailure;

  const auto access = os::SharedAccess::ofDatabase(request.database);
  const auto showReading = [](int percent) { ShowProgress(ReadingText(), percent); };
  if (!CopyBytes(chosen, kLocalArchive, showReading, access)) return Result::FileError;

  WorkFolder work;
  if (!work.made()) return Result::FileError;
  if (!RunArchiverExtract(ArchiverPath(), kLocalArchive, request.database, work.path())) return Result::ArchiverFailure;
  const std::string extracted = work.file(request.database);
  if (!IsPlainFile(extracted)) return Result::ArchiverFailure;
  // The archiver gave the file a mode of its own; the restored database is
  // for the accounts of the one it replaces (or of the folder).
  if (os::giveAccess(extracted, access) != 0) return Result::FileError;

  if (exists && !CopyBytes(request.database, kOldDatabase, nullptr, access)) return Result::FileError;
  held.close();
  // Refused while somebody has opened the database after all.
  return os::renameFile(extracted, request.database) == os::kIoOk ? Result::Done : Result::ArchiverFailure;
}

}  // namespace

void BackToWorkingFolder(const std::string& workingFolder) {
  std::error_code ignored;
  std::filesystem::current_path(workingFolder, ignored);
}

std::optional<Result> RestoreDatabase(const ArchiveRequest& request, const std::string& workingFolder) {
  ShowRestoreHeading();
  ShowStatus("Изберете архивния файл"_cp.str());
  kit::FileDialogRequest dialog;
  dialog.title = "Изберете архив"_cp.str();
  dialog.folder = cp1251::fromUtf8(workingFolder);
  dialog.name = cp1251::fromUtf8(request.archive);
  dialog.filters = kit::fileFilters("Zunta Archives|*.lzh|All Files|*.*|");
  dialog.mustExist = true;
  std::string chosen;
  const bool accepted = kit::fileDialog(dialog, chosen) && !chosen.empty();
  BackToWorkingFolder(workingFolder);
  ShowCentreAgain();
  if (!accepted) {
    ShowCancelled();
    return std::nullopt;
  }
  const std::string source = cp1251::toUtf8(chosen);
  ShowArchive(source);
  ShowWaiting();
  return restoreFrom(source, request);
}

}  // namespace ul32
