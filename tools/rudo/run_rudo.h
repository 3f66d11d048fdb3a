// The calculator program: its window and event loop over the kit. Runs until
// the user ends it; returns the exit code (0, or 1 when the kit cannot start).
#pragma once

namespace rudo {

int runRudo();

}  // namespace rudo
