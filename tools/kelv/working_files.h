// The files of the repair besides the engine's connection: the system lock
// file held for the whole run, the database held exclusively until it is
// replaced, the working copy made from it and the leftovers of earlier runs.
// Each returns an os::IoStatus.
#pragma once

#include "tools/kelv/repair_run.h"

namespace kelv {

// The path of "vr4.tmp" in the run's folder.
std::string SystemLockPath(const RepairRun& run);
// Opens "vr4.tmp" exclusively (creating it when missing); the file stays
// held. kIoSharingViolation: another program holds it.
int HoldSystemLock(RepairRun& run);
// Reads the first line of the held "vr4.tmp"; an empty file is a short read.
int ReadSystemLockLine(RepairRun& run);
// Lets "vr4.tmp" go; a file this run created (and so left empty) goes with it.
void ReleaseSystemLock(RepairRun& run);

// Opens the database exclusively. kIoSharingViolation: another connection
// has it open.
int HoldDatabase(RepairRun& run);

// The whole database, read through the held open, as a new working copy
// (an existing one is deleted first).
int CopyToWorkingCopy(RepairRun& run);
// The working copy's own name into header bytes 0..9.
int NameWorkingCopy(RepairRun& run);

// Deletes the scratch file and the leftover file of earlier versions; a file
// that is not there is no failure.
void RemoveLeftovers(RepairRun& run);

// The finished working copy, written to disk, takes the database's name in
// one step, and the folder is synced: the database is never missing, until
// the rename it is the damaged one as it was, and after a power cut it is not
// that one again. The hold on the database ends here. `renamed` tells whether
// the repaired copy carries the database's name, also when the sync of the
// folder after it failed.
int ReplaceDatabase(RepairRun& run, bool& renamed);

}  // namespace kelv
