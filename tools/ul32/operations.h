// The two operations of the archive centre. Both leave the database as it
// was unless they complete: the archiver works in a folder of its own, the
// database is held against every other user while it is archived or
// replaced, and a restored database takes its name only once it is whole.
#pragma once

#include <optional>
#include <string>

#include "tools/ul32/arguments.h"
#include "tools/ul32/window.h"

namespace ul32 {

// Archives the database into the archive of the working folder (an old one
// becomes "lzh.old") and copies the archive to a place the user chooses
// (proposed in the home folder, ArchivePlace).
// nullopt when the user cancelled the file dialog.
std::optional<Result> ArchiveDatabase(const ArchiveRequest& request, const std::string& workingFolder);

// Copies an archive the user chooses to "Tmp.lzh" and restores the database
// from it, keeping the database it replaces as "base.old" until the restored
// one is in place on disk; both files are gone when the restore ends. nullopt
// when the user cancelled the file dialog.
std::optional<Result> RestoreDatabase(const ArchiveRequest& request, const std::string& workingFolder);

}  // namespace ul32
