// Whether the locks of the data folder reach every computer that uses it.
#pragma once

#include <string>

namespace virel32 {

// The name of the folder's file-system type when its locks stay on this
// computer (FUSE mounts without lock forwarding, 9p, AFS), else empty.
std::string FileSystemWithLocalLocks(const std::string& folder);

// Shows one warning, naming the file-system type, when the data folder's
// locks stay local: users on other computers would not be kept out.
void WarnWhenFolderLocksStayLocal(const std::string& folder);

}  // namespace virel32
