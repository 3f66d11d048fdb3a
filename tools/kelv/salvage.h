// The records that pass the checks, collected from the working copy into the
// scratch file and written back through the engine once the copy's blocks
// are empty. Both return 0 done, 1 failed with the cause (for the caller's
// ReportDbError).
#pragma once

#include "tools/kelv/repair_run.h"

namespace kelv {

// Every record number from MinKey to MaxKey, ascending, read with ReadK: a
// sound record (a person only with an address for its month record) is
// appended to the open scratch file, a salvaged person with the repair's
// person fields cleared. A number whose address names a slot past the end
// of the file has no record to salvage and is passed over like any other
// damaged one.
engine::Status SalvageRecords(RepairRun& run);

// The scratch records 1..salvaged in order, each through the work area of its
// class and Writ under its number.
engine::Status ReloadRecords(RepairRun& run);

}  // namespace kelv
