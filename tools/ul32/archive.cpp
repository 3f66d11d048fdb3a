#include <sys/stat.h>

#include <cstdio>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "platform/os/shared_access.h"
#include "tools/ul32/archive_dialog.h"
#include "tools/ul32/archiver.h"
#include "tools/ul32/byte_copy.h"
#include "tools/ul32/operations.h"

namespace ul32 {

using namespace cp1251::literals;

namespace {

// Makes the archive in the work folder from the database, which is held
// meanwhile so that nobody changes it half-way; the archive counts only when
// the database comes out of it unchanged.
std::optional<Result> makeArchive(const ArchiveRequest& request, const WorkFolder& work) {
  os::ShareFile database;
  if (database.open(request.database, os::OpenStatus::Old, os::Sharing::DenyReadWrite) != os::kIoOk)
    return Result::ArchiverFailure;
  const std::string archiver = ArchiverPath();
  const std::string made = work.file(request.archive);
  if (!RunArchiverAdd(archiver, made, request.database)) return Result::ArchiverFailure;
  const std::string check = work.file("check");
  if (::mkdir(check.c_str(), 0700) != 0) return Result::FileError;
  if (!RunArchiverExtract(archiver, made, request.database, check)) return Result::ArchiverFailure;
  const std::string extracted = check + "/" + request.database;
  if (!IsPlainFile(extracted) || !SameBytes(extracted, request.database)) return Result::ArchiverFailure;
  // The archive holds the firm's data: it is for the database's accounts.
  if (os::giveAccess(made, os::SharedAccess::ofDatabase(request.database)) != 0) return Result::FileError;
  return std::nullopt;
}

// The new archive takes the archive's name; an old one becomes "lzh.old".
bool putInPlace(const ArchiveRequest& request, const WorkFolder& work) {
  const int moved = os::renameFile(request.archive, kOldArchive);
  if (moved != os::kIoOk && moved != os::kIoNotFound) return false;
  if (std::rename(work.file(request.archive).c_str(), request.archive.c_str()) == 0) return true;
  if (moved == os::kIoOk) os::renameFile(kOldArchive, request.archive);
  return false;
}

}  // namespace

std::optional<Result> ArchiveDatabase(const ArchiveRequest& request, const std::string& workingFolder) {
  {
    WorkFolder work;
    if (!work.made()) return Result::FileError;
    if (const std::optional<Result> failed = makeArchive(request, work)) return failed;
    if (!putInPlace(request, work)) return Result::FileError;
  }

  ShowStatus("Изберете архивната папка"_cp.str());
  const std::optional<std::string> chosen =
      ChooseArchiveFile({.save = true, .title = "Къде да запиша архива?"_cp.str(), .confirmOverwrite = true},
                        request.archive, ArchivePlace(workingFolder), workingFolder);
  if (!chosen) return std::nullopt;
  const std::string& target = *chosen;
  if (SameFile(target, os::joinPath(workingFolder, request.archive))) return Result::AlreadyThere;
  // The archive must not take the place of the database it was made from.
  if (SameFile(target, os::joinPath(workingFolder, request.database))) return Result::FileError;
  const bool copied = CopyBytes(request.archive, target, [](int percent) { ShowProgress(WritingText(), percent); });
  return copied ? Result::Done : Result::FileError;
}

}  // namespace ul32
