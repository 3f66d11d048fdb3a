/*
 * Changes what the calling process may write, through Linux mounts and user ids. Both mount
 * helpers enter a private namespace first, then mount over the folder; each function gives false
 * at the first checked step that fails, with the earlier steps left in force.
 */
#include "support/mount_namespace.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

namespace testing_support {

bool EnterPrivateMountNamespace() {
  // Both ids are read before the unshare, since in a new user namespace without a mapping they
  // would read as the overflow id.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Without privilege the kernel refuses a gid_map until setgroups is denied, so this write
    // comes first.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool MountReadOnly(const std::string& folder) {
  if (!EnterPrivateMountNamespace()) return false;
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  // The first bind call ignores MS_RDONLY, hence this remount.
  return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool MountFullDisk(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files) {
  if (!EnterPrivateMountNamespace()) return false;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=2m") != 0) return false;
  for (const auto& [name, bytes] : files) std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  std::ofstream filler(folder + "/filler", std::ios::binary);
  const std::string block(4096, '\0');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
  return true;
}

bool BecomeNobody() {
  constexpr uid_t kNobody = 65534;
  // The user id goes last, because giving up root takes away the right to change groups.
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace testing_support
