/*
 * Reads, creates and replaces the text file that names the current period database.
 * ReadCurrentDatabaseName asks whether the file exists, has the user choose a period and writes
 * the file when it does not, then opens it exclusively and checks the name it reads. Trouble with
 * the file itself is shown by ShowSystemLockFileFailure, while a failed read or a malformed name
 * is reported through the engine's open options.
 */
#include "shared/connections/system_lock_file.h"

#include <unistd.h>

#include <filesystem>

#include "platform/os/cp1251.h"
#include "platform/os/file_name.h"
#include "platform/os/folder_sync.h"
#include "platform/os/io_status.h"
#include "platform/os/system_reason.h"
#include "shared/connections/choose_period.h"
#include "shared/dates/database_name.h"
#include "shared/dialogs/message_dialogs.h"

namespace connections {

using dates::DatabaseNameField;
using dates::IsDatabaseName;

using namespace cp1251::literals;

namespace {

constexpr auto kAccessRestricted = " Временно е ограничен достъпът до системата."_cp;

DatabaseNameRead reportLockFailure(const engine::RecordEngine& engine, const engine::OpenOptions& open) {
  engine::ReportBeforeOpen(open, engine.failure(engine::kDiskExchange));
  return DatabaseNameRead::Failed;
}

DatabaseNameRead reportOpenFailure(const std::string& path, int ioStatus) {
  ShowSystemLockFileFailure(path, ioStatus);
  return DatabaseNameRead::Failed;
}

}  // namespace

// Only a file another program holds is the system at work; any other cause
// (no access, a read-only disk) stays until somebody mends it, and is said.
std::string SystemLockFileRefusalText(const std::string& path, int ioStatus) {
  return ioStatus == os::kIoSharingViolation ? std::string(kAccessRestricted)
                                             : SystemLockFileFailureText(path, ioStatus);
}

void ShowSystemLockFileFailure(const std::string& path, int ioStatus) {
  const std::string text = SystemLockFileRefusalText(path, ioStatus);
  if (ioStatus == os::kIoSharingViolation)
    dialogs::ShowMessageLines(1, static_cast<int>(text.size()), text);
  else
    dialogs::showMessageBox(text, "Zunta Message", kit::Buttons::Ok, kit::Icon::Stop);
}

std::string SystemLockFileFailureText(const std::string& path, int ioStatus) {
  // With an error code, absolute() returns an empty path on failure instead of throwing; the path
  // is then shown as it was passed in.
  std::error_code ignored;
  const std::filesystem::path whole = std::filesystem::absolute(path, ignored);
  // File names are UTF-8 on this system; the box shows 1251.
  return "Файлът "_cp.str() + cp1251::fromUtf8(whole.empty() ? path : whole.string()) +
         " не може да бъде отворен за четене и запис:"_cp.str() + "\r\n" + os::IoStatusReasonText(ioStatus) + ".";
}

// The name arrives blank-padded and has to be trimmed before it is joined. Without a work folder
// the bare name is used, relative to the current directory.
std::string SystemLockFilePath(const engine::RecordEngine& engine, std::string_view fileName) {
  const std::string name = os::trimmedName(fileName);
  return engine.workFolder().empty() ? name : os::joinPath(engine.workFolder(), name);
}

int WriteSystemLockFile(const std::string& path, std::string_view databaseName) {
  const std::string name = DatabaseNameField(databaseName);
  if (!IsDatabaseName(name)) return os::kIoBadName;
  const std::string line = name + "\r\n";
  // The process id keeps two programs that write at the same time from using one temporary file,
  // and its place beside the target lets it be renamed over it.
  const std::string fresh = path + "." + std::to_string(::getpid()) + ".new";
  os::ShareFile file;
  // The new file replaces the old one, so it has to be open to the same accounts as the database
  // it names; the access is derived from that database's path in the same folder.
  const auto access = os::SharedAccess::ofDatabase(os::joinPath(os::folderOf(path), os::trimmedName(name)));
  int status = file.open(fresh, os::OpenStatus::Unknown, os::Sharing::DenyReadWrite, os::Links::Refuse, access);
  if (status != os::kIoOk) return status;
  status = file.writeAt(0, line.data(), line.size());
  if (status == os::kIoOk) status = file.flush();
  file.close(os::CloseMode::Keep);
  // The rename waits until the content is written, flushed and closed, so a failure before it
  // leaves the old file untouched. After any failure the temporary file is removed.
  if (status == os::kIoOk) status = os::publishFile(fresh, path);
  if (status != os::kIoOk) os::removeFile(fresh);
  return status;
}

DatabaseNameRead ReadCurrentDatabaseName(std::string_view fileName, const engine::RecordEngine& engine,
                                         engine::OpenOptions& open) {
  const std::string path = SystemLockFilePath(engine, fileName);
  bool exists = false;
  // A failed existence check is reported and not treated as a missing file, which would offer the
  // user a choice and replace the current name.
  if (const int asked = os::checkExists(path, exists); asked != os::kIoOk) return reportOpenFailure(path, asked);
  if (!exists) {
    std::string answer, period;
    if (ChoosePeriod(kChooseDatabase, answer, period, engine, open.databaseName) == PeriodChoice::Cancelled)
      return DatabaseNameRead::Failed;
    if (const int written = WriteSystemLockFile(path, open.databaseName); written != os::kIoOk)
      return written == os::kIoBadName ? reportLockFailure(engine, open) : reportOpenFailure(path, written);
  }
  // The file is opened again even when it was written just above, so a chosen name passes the same
  // lock and form check as one found there.
  os::ShareFile file;
  if (const int opened = file.open(path, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse);
      opened != os::kIoOk)
    return reportOpenFailure(path, opened);
  // One line read as 9 characters: whatever follows them is not looked at.
  std::string name(9, ' ');
  // The nine characters leave out the field's blank and the line end; DatabaseNameField puts the
  // blank back once the name has passed.
  const int status = file.readAt(0, name.data(), name.size());
  file.close(os::CloseMode::Keep);
  if (status != os::kIoOk || !IsDatabaseName(name)) return reportLockFailure(engine, open);
  open.databaseName = DatabaseNameField(name);
  return DatabaseNameRead::Read;
}

}  // namespace connections
