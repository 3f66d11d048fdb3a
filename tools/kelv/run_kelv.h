// `RunCheckAndRepair`: the check-and-repair program kelv from its command
// line (the database name and the two-digit user slot) to its end.
#pragma once

#include <string>
#include <vector>

#include "tools/kelv/repair_run.h"

namespace kelv {

// The process's run; the result is the exit code (0 repaired, 1 not).
int RunCheckAndRepair(int argc, const char* const* argv);
// A run over the given engine and settings (tests).
int RunCheckAndRepair(RepairRun& run, const std::vector<std::string>& arguments);

}  // namespace kelv
