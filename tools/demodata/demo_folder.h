// The demo data folder: the demo firm's database of the current month
// and the system lock file naming it.
#pragma once

#include <iosfwd>
#include <string>

#include "shared/engine/reporter.h"

namespace demodata {

// Creates `folder` when missing, the sample database of the clock's month in
// it unless that database is already there, and "vr4.tmp" naming it unless
// that file is already there. Reports what it did on `out`, failures on
// `err`, the engine's messages to `reporter`. 0 done (also when everything
// was there); 1 failed.
int CreateDemoFolder(const std::string& folder, std::ostream& out, std::ostream& err, engine::Reporter& reporter);

}  // namespace demodata
