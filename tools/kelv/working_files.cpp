/*
 * Handles the files of a run: the system lock, the exclusive hold on the database, the working
 * copy and the final swap. The order matters: lock, hold, copy through the hold, name the copy,
 * and at the end replace the database. The lock and the hold stay open in the RepairRun between
 * steps, so the failure path can close them too. The steps return an os status for the caller to
 * report, while the clean-up ones return nothing.
 */
#include "tools/kelv/working_files.h"

#include <vector>

#include "platform/os/file_name.h"
#include "platform/os/folder_sync.h"
#include "platform/os/io_status.h"
#include "shared/connections/system_lock_file.h"

namespace kelv {

namespace {

constexpr std::size_t kNameRecordLength = 10;
constexpr std::size_t kCopyChunk = 1024 * 1024;
constexpr std::size_t kFirstLineRead = 9;

int copyBytes(os::ShareFile& from, os::ShareFile& to) {
  std::uint64_t size = 0;
  if (const int status = from.size(size); status != os::kIoOk) return status;
  std::vector<char> chunk(kCopyChunk);
  for (std::uint64_t offset = 0; offset < size;) {
    // A file of 2.5 MiB goes in chunks of 1, 1 and 0.5 MiB; an empty one writes nothing.
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, size - offset));
    if (const int status = from.readAt(offset, chunk.data(), length); status != os::kIoOk) return status;
    if (const int status = to.writeAt(offset, chunk.data(), length); status != os::kIoOk) return status;
    offset += length;
  }
  // Not synced here: the copy is synced once, complete, before it takes the
  // database's name.
  return os::kIoOk;
}

}  // namespace

std::string InWorkFolder(const RepairRun& run, std::string_view name) {
  const std::string file = os::trimmedName(name);
  return run.workFolder.empty() ? file : os::joinPath(run.workFolder, file);
}

os::SharedAccess AccessOfDatabase(const RepairRun& run) {
  return os::SharedAccess::ofDatabase(InWorkFolder(run, run.databaseName));
}

std::string SystemLockPath(const RepairRun& run) { return InWorkFolder(run, connections::kSystemLockFile); }

int HoldSystemLock(RepairRun& run) {
  const std::string path = SystemLockPath(run);
  run.systemLockCreated = false;
  int status = run.systemLock.open(path, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse);
  // Only a missing file is created. Any other status goes back to the caller, which treats a
  // sharing violation as a refusal.
  if (status == os::kIoNotFound) {
    status = run.systemLock.open(path, os::OpenStatus::New, os::Sharing::DenyReadWrite, os::Links::Refuse,
                                 AccessOfDatabase(run));
    // Remembered so that the release deletes only a lock file this run made.
    run.systemLockCreated = status == os::kIoOk;
  }
  return status;
}

int ReadSystemLockLine(RepairRun& run) {
  // Only whether a first line can be read counts; its text is not used.
  std::string line(kFirstLineRead, ' ');
  std::uint64_t size = 0;
  int status = run.systemLock.size(size);
  // An empty file has no line to read, so it counts as a short read; a file of 4 bytes is read for
  // 4, not 9.
  if (status == os::kIoOk && size == 0) status = os::kIoShortRead;
  if (status == os::kIoOk) status = run.systemLock.readAt(0, line.data(), std::min<std::uint64_t>(size, line.size()));
  return status;
}

void ReleaseSystemLock(RepairRun& run) {
  // The failure path and the end of the program both release; the second call finds the file
  // closed.
  if (!run.systemLock.isOpen()) return;
  run.systemLock.close(run.systemLockCreated ? os::CloseMode::Delete : os::CloseMode::Keep);
  run.systemLockCreated = false;
}

int HoldDatabase(RepairRun& run) {
  return run.databaseHold.open(InWorkFolder(run, run.databaseName), engine::kBlockSize, os::OpenStatus::Old,
                               os::Sharing::DenyReadWrite);
}

int CopyToWorkingCopy(RepairRun& run) {
  const std::string path = InWorkFolder(run, run.workingCopyName);
  // A copy left by an earlier run has to go first, as the open below asks for a new file.
  if (os::fileExists(path)) {
    if (const int status = os::removeFile(path); status != os::kIoOk) return status;
  }
  os::ShareFile copy;
  int status =
      copy.open(path, os::OpenStatus::New, os::Sharing::DenyReadWrite, os::Links::Follow, AccessOfDatabase(run));
  if (status != os::kIoOk) return status;
  status = copyBytes(run.databaseHold.file(), copy);
  const int closed = copy.close(os::CloseMode::Keep);
  return status != os::kIoOk ? status : closed;
}

int NameWorkingCopy(RepairRun& run) {
  os::RecordFile copy;
  int status = copy.open(InWorkFolder(run, run.workingCopyName), kNameRecordLength, os::OpenStatus::Old,
                         os::Sharing::DenyReadWrite);
  if (status != os::kIoOk) return status;
  // With 10-byte records, record 1 is the first ten bytes of the file, so only those change. The
  // name must be padded to its full ten characters.
  status = copy.write(1, run.workingCopyName.data(), kNameRecordLength);
  const int closed = copy.close(os::CloseMode::Keep);
  return status != os::kIoOk ? status : closed;
}

void RemoveLeftovers(RepairRun& run) {
  for (const char* name : {kLeftoverFile, kScratchFile}) {
    const std::string path = InWorkFolder(run, name);
    // The result is not looked at: a leftover that cannot be removed does not end the run here.
    if (os::fileExists(path)) os::removeFile(path);
  }
}

int ReplaceDatabase(RepairRun& run, bool& renamed) {
  renamed = false;
  const std::string copyPath = InWorkFolder(run, run.workingCopyName);
  os::ShareFile copy;
  int status = copy.open(copyPath, os::OpenStatus::Old, os::Sharing::DenyReadWrite);
  // Flushed and closed before the rename, so that the database's name goes only to a copy the disk
  // has taken.
  if (status == os::kIoOk) status = copy.flush();
  const int closed = copy.close(os::CloseMode::Keep);
  if (status == os::kIoOk) status = closed;
  if (status != os::kIoOk) return status;
  if (run.databaseHold.isOpen()) run.databaseHold.close(os::CloseMode::Keep);
  // renamed tells the caller whether a bad status came before the swap or after it.
  return os::publishFile(copyPath, InWorkFolder(run, run.databaseName), &renamed);
}

}  // namespace kelv
