// `RunNextMonthBuilder`: the next-month builder brav from its command line
// (the database name and the two-digit user slot) to its end.
#pragma once

#include <string>
#include <vector>

#include "tools/brav/next_month.h"

namespace brav {

// The process's run; the result is the exit code (0 built, 1 not built).
int RunNextMonthBuilder(int argc, const char* const* argv);
// A run over the given engine, settings and results (tests).
int RunNextMonthBuilder(NextMonth& next, const std::vector<std::string>& arguments);

}  // namespace brav
