// The engine's blocks of the working copy emptied for the reload: every
// address block becomes 512 zero bytes, every key bitmap page keeps the name
// of its key value (bytes 0..19) and loses its count and bits. The writes go
// through an open of their own beside the engine's connection, which must be
// closed and opened again before it trusts any block.
#pragma once

#include <string>

#include "shared/engine/period_header.h"

namespace kelv {

// Returns an os::IoStatus.
int ClearEngineBlocks(const std::string& path, const engine::PeriodHeader& header);

}  // namespace kelv
