// A rename publishes a file under its name; the name itself lives in the
// folder, so only a sync of the folder makes the rename survive a power cut.
// A program that tells the user a file is written renames it into place and
// then syncs the folder; a failed sync is a failure like any other.
#pragma once

#include <string>

namespace os {

// Syncs the folder that holds `path`. 0, or the errno of the failing step.
int syncFolderOf(const std::string& path);

// `from`, already written to disk, takes the name `to` (renameFile of
// share_file.h, under the write locks) and the folder is synced. Returns an
// IoStatus; `renamed`, when given, tells whether `to` names the file now,
// also when the sync after the rename failed.
int publishFile(const std::string& from, const std::string& to, bool* renamed = nullptr);

}  // namespace os
