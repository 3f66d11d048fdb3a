// Whether the locks of the data folder reach every computer that uses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace virel32 {

// One line of /proc/self/mountinfo: where a file system is mounted, its type
// and its options (those of the mount and those of the file system, which
// hold the NFS and CIFS options).
struct MountEntry {
  std::string mountPoint;  // the escapes (\040 for a blank ...) undone
  std::string type;
  std::string mountOptions;
  std::string superOptions;
};

// Empty for a line that does not read as a mountinfo line.
std::optional<MountEntry> ParseMountInfoLine(std::string_view line);

// The mount of `mountInfo` (the whole file) that holds the absolute,
// link-free `path`: the deepest mount point at or above it, the later line
// of two with the same mount point (it covers the earlier one).
std::optional<MountEntry> MountHolding(std::string_view mountInfo, std::string_view path);

// Why the locks of a mount stay on this computer - the file-system type, with
// the option that keeps them local ("nfs (nolock)", "cifs (nobrl)",
// "fuse.sshfs") - or empty when they reach the server and every computer.
std::string LocalLocksOfMount(const MountEntry& mount);

// The same for the folder's mount (read from /proc/self/mountinfo; when that
// cannot be read, the folder's file-system type alone), else empty.
std::string FileSystemWithLocalLocks(const std::string& folder);

// Shows one warning, naming the file-system type, when the data folder's
// locks stay local: users on other computers would not be kept out.
void WarnWhenFolderLocksStayLocal(const std::string& folder);

}  // namespace virel32
