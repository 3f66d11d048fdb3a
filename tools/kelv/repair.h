// The check and repair of a period database, run once at the program's
// start: preparation, salvage, rebuild, reload and the final phase.
//
// The database itself is never written while the repair works: it is held
// open exclusively (so no other connection can exist or begin), copied to
// the working copy "kelvMM.YY", and the working copy is rebuilt from the
// records that pass the checks. Only the finished copy, written to disk,
// takes the database's name, in one rename, so that a run that fails or is
// cut short leaves the database as it was. A run that another program or
// another user's connection stands in the way of touches nothing.
#pragma once

#include <string>
#include <vector>

#include "tools/kelv/repair_run.h"

namespace kelv {

enum class RepairResult {
  Repaired,
  NotStarted,  // start arguments missing or wrong: nothing done
  Refused,     // the system or the database is held by another program
  Failed,      // reported; the database has its "O.K." back
  // The repaired database carries its name, but the disk did not confirm the
  // rename (the sync of the folder failed): said, with the advice to run the
  // check again.
  Unconfirmed,
};

RepairResult RepairDatabase(RepairRun& run, const std::vector<std::string>& arguments);

}  // namespace kelv
