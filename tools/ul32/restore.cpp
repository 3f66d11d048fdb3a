#include "platform/os/cp1251.h"
#include "platform/os/folder_sync.h"
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "platform/os/shared_access.h"
#include "shared/engine/period_header.h"
#include "tools/ul32/archive_dialog.h"
#include "tools/ul32/archiver.h"
#include "tools/ul32/byte_copy.h"
#include "tools/ul32/operations.h"

namespace ul32 {

using namespace cp1251::literals;

namespace {

// The files a restore makes in the working folder besides the database: the
// chosen archive's copy and the database it replaces. They are removed when
// the restore ends, however it ends: the database is then whole, either the
// one it was or the restored one. Only a restore that is cut off (a crash, a
// power cut) leaves them, with the database as it was before the restore in
// "base.old"; the next restore replaces them.
class RestoreFiles {
 public:
  RestoreFiles() = default;
  RestoreFiles(const RestoreFiles&) = delete;
  RestoreFiles& operator=(const RestoreFiles&) = delete;
  ~RestoreFiles() {
    if (archiveCopied) os::removeFile(kLocalArchive);
    if (databaseKept) os::removeFile(kOldDatabase);
  }
  bool archiveCopied = false;
  bool databaseKept = false;
};

// The restored file as the database it becomes, on disk before it takes the
// database's name. An archive of the main program's archive command carries
// the single-user mark that the command set while it ran; nobody works on the
// restored file, so it comes back unmarked, as the archived month was before
// the command. A mark of a writer that died ("WRIT") stays for the repair.
int prepareRestored(const std::string& path) {
  os::ShareFile file;
  int status = file.open(path, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse);
  if (status != os::kIoOk) return status;
  std::string state(engine::hdr::StateWord.width, ' ');
  status = file.readAt(engine::hdr::StateWord.offset, state.data(), state.size());
  // A file too short to hold the word carries no mark.
  if (status == os::kIoShortRead) status = os::kIoOk;
  // The state word lies outside the header's sum: nothing else changes.
  if (status == os::kIoOk && state == engine::kStateSingleUser)
    status = file.writeAt(engine::hdr::StateWord.offset, engine::kStateOk.data(), engine::kStateOk.size());
  if (status == os::kIoOk) status = file.flush();
  const int closed = file.close();
  return status != os::kIoOk ? status : closed;
}

// Restores from "Tmp.lzh". The database, when there is one, is held from
// before the copy until its replacement, so nobody connects to it meanwhile
// and nobody who is connected loses it.
Result restoreFrom(const std::string& chosen, const ArchiveRequest& request) {
  os::ShareFile held;
  bool exists = false;
  if (os::checkExists(request.database, exists) != os::kIoOk) return Result::FileError;
  if (exists && held.open(request.database, os::OpenStatus::Old, os::Sharing::DenyReadWrite) != os::kIoOk)
    return Result::ArchiverFailure;

  RestoreFiles made;
  const auto access = os::SharedAccess::ofDatabase(request.database);
  const auto showReading = [](int percent) { ShowProgress(ReadingText(), percent); };
  made.archiveCopied = CopyBytes(chosen, kLocalArchive, showReading, access);
  if (!made.archiveCopied) return Result::FileError;

  WorkFolder work;
  if (!work.made()) return Result::FileError;
  if (!RunArchiverExtract(ArchiverPath(), kLocalArchive, request.database, work.path())) return Result::ArchiverFailure;
  const std::string extracted = work.file(request.database);
  if (!IsPlainFile(extracted)) return Result::ArchiverFailure;
  // The archiver gave the file a mode of its own; the restored database is
  // for the accounts of the one it replaces (or of the folder).
  if (os::giveAccess(extracted, access) != 0) return Result::FileError;
  if (prepareRestored(extracted) != os::kIoOk) return Result::FileError;

  if (exists) {
    made.databaseKept = CopyBytes(request.database, kOldDatabase, nullptr, access);
    if (!made.databaseKept) return Result::FileError;
  }
  held.close();
  // Refused while somebody has opened the database after all.
  return os::publishFile(extracted, request.database) == os::kIoOk ? Result::Done : Result::ArchiverFailure;
}

}  // namespace

std::optional<Result> RestoreDatabase(const ArchiveRequest& request, const std::string& workingFolder) {
  ShowRestoreHeading();
  ShowStatus("Изберете архивния файл"_cp.str());
  const std::optional<std::string> chosen = ChooseArchiveFile({.title = "Изберете архив"_cp.str(), .mustExist = true},
                                                              request.archive, workingFolder, workingFolder);
  if (!chosen) return std::nullopt;
  ShowWaiting();
  return restoreFrom(*chosen, request);
}

}  // namespace ul32
