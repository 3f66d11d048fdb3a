// A private mount namespace for a forked child of a test, where it may mount
// a file system of its own over a test's folder (a full disk, a read-only
// one) that nothing outside the child sees.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// In a forked child only: moves the process into a mount namespace of its
// own (through a user namespace where it is not root), whose mounts do not
// reach the namespace the tests run in. False when the system gives none.
bool EnterPrivateMountNamespace();

// In a forked child only: `folder` becomes read-only in a private mount
// namespace, as a read-only mount of the data folder would be. False when
// the system gives no such namespace.
bool MountReadOnly(const std::string& folder);

// In a forked child only: `folder` becomes a small tmpfs of a private mount
// namespace holding `files` (name, bytes), the rest of it taken by a filler,
// so that any further write finds the disk full. False when the system gives
// no such namespace.
bool MountFullDisk(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files);

// In a forked child of a test run as root only: the process becomes the
// account "nobody", which may write only what all may write.
bool BecomeNobody();

}  // namespace testing_support
