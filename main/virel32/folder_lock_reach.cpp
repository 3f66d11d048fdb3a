#include "main/virel32/folder_lock_reach.h"

#include <sys/vfs.h>

#include "platform/os/cp1251.h"
#include "shared/dialogs/message_dialogs.h"

namespace virel32 {

using namespace cp1251::literals;

namespace {

struct LocalLockFileSystem {
  unsigned long magic;
  const char* name;
};

// NFS (v4, and v3 with its lock manager), SMB/CIFS without "nobrl", Ceph and
// the cluster file systems carry the open-file-description locks to the
// server; these do not.
constexpr LocalLockFileSystem kLocalLocks[] = {
    {0x65735546UL, "fuse"},  // sshfs, rclone, s3fs and other FUSE mounts
    {0x01021997UL, "9p"},
    {0x5346414FUL, "afs"},
    {0x6B414653UL, "afs"},
};

}  // namespace

std::string FileSystemWithLocalLocks(const std::string& folder) {
  struct statfs info {};
  if (::statfs(folder.c_str(), &info) != 0) return {};
  const auto magic = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
  for (const LocalLockFileSystem& fs : kLocalLocks)
    if (fs.magic == magic) return fs.name;
  return {};
}

void WarnWhenFolderLocksStayLocal(const std::string& folder) {
  const std::string type = FileSystemWithLocalLocks(folder);
  if (type.empty()) return;
  dialogs::showMessageBox("Папката с данните е на файлова система "_cp.str() + type + ".\r" +
                              "Заключванията в нея не достигат до другите компютри:"_cp.str() + "\r" +
                              "не работете с нея от няколко компютъра едновременно."_cp.str(),
                          "Zunta Message", kit::Buttons::Ok, kit::Icon::Information, 1);
}

}  // namespace virel32
