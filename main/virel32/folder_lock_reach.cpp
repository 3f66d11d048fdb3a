#include "main/virel32/folder_lock_reach.h"

#include <sys/vfs.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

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

std::string typeByMagic(const std::string& folder) {
  struct statfs info {};
  if (::statfs(folder.c_str(), &info) != 0) return {};
  const auto magic = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
  for (const LocalLockFileSystem& fs : kLocalLocks)
    if (fs.magic == magic) return fs.name;
  return {};
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// \040, \011, \012 and \134 stand for a blank, a tab, a line end and a
// backslash in a mount point.
std::string unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string_view digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string_view::npos) {
        out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// The first of `options` that `mount` has, among its mount and file-system
// options; empty when it has none.
std::string firstOption(const MountEntry& mount, std::initializer_list<std::string_view> options) {
  for (const std::string_view wanted : options)
    for (const std::string* list : {&mount.superOptions, &mount.mountOptions})
      for (const std::string_view option : split(*list, ','))
        if (option == wanted) return std::string(wanted);
  return {};
}

bool holds(std::string_view mountPoint, std::string_view path) {
  if (mountPoint == "/") return !path.empty() && path.front() == '/';
  return path == mountPoint || (path.starts_with(mountPoint) && path[mountPoint.size()] == '/');
}

}  // namespace

std::optional<MountEntry> ParseMountInfoLine(std::string_view line) {
  // id parent major:minor root mount-point mount-options [optional fields] - type source super-options
  const std::vector<std::string_view> fields = split(line, ' ');
  std::size_t separator = 6;
  while (separator < fields.size() && fields[separator] != "-") ++separator;
  if (separator + 3 >= fields.size()) return std::nullopt;
  MountEntry entry;
  entry.mountPoint = unescaped(fields[4]);
  entry.mountOptions = std::string(fields[5]);
  entry.type = std::string(fields[separator + 1]);
  entry.superOptions = std::string(fields[separator + 3]);
  if (entry.mountPoint.empty() || entry.mountPoint.front() != '/' || entry.type.empty()) return std::nullopt;
  return entry;
}

std::optional<MountEntry> MountHolding(std::string_view mountInfo, std::string_view path) {
  std::optional<MountEntry> best;
  for (std::string_view line : split(mountInfo, '\n')) {
    const std::optional<MountEntry> entry = ParseMountInfoLine(line);
    if (!entry || !holds(entry->mountPoint, path)) continue;
    if (!best || entry->mountPoint.size() >= best->mountPoint.size()) best = entry;
  }
  return best;
}

std::string LocalLocksOfMount(const MountEntry& mount) {
  const std::string& type = mount.type;
  std::string option;
  if (type == "nfs" || type == "nfs4")
    // Without the lock manager, or with its locks kept local, a POSIX lock
    // never leaves this computer ("local_lock=flock" keeps only flock's).
    option = firstOption(mount, {"nolock", "local_lock=all", "local_lock=posix"});
  else if (type == "cifs" || type == "smb3")
    option = firstOption(mount, {"nobrl"});
  else if (type == "fuse" || type == "fuseblk" || type.starts_with("fuse.") || type == "9p" || type == "afs")
    return type;
  return option.empty() ? std::string() : type + " (" + option + ")";
}

std::string FileSystemWithLocalLocks(const std::string& folder) {
  char resolved[PATH_MAX];
  std::ifstream in("/proc/self/mountinfo");
  if (in && ::realpath(folder.c_str(), resolved) != nullptr) {
    std::stringstream text;
    text << in.rdbuf();
    if (const std::optional<MountEntry> mount = MountHolding(text.str(), resolved)) return LocalLocksOfMount(*mount);
  }
  return typeByMagic(folder);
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
