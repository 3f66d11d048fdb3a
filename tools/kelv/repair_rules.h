// The rules of the repair, apart from any file: the names of its files, which
// records are sound, what a salvaged person loses, and the header words of
// the rebuilt and of the finished database.
#pragma once

#include <string>
#include <string_view>

#include "shared/engine/byte_image.h"
#include "shared/engine/period_header.h"

namespace kelv {

// "kelv" + characters 5..9 of the database name + one blank: the working
// copy of "vr4-05.26 " is "kelv05.26 ".
std::string WorkingCopyName(std::string_view databaseName);
// The database a working copy stands for: "vr4-" in its first four characters.
std::string DatabaseNameOfCopy(std::string_view workingCopyName);

// A record read under number n is sound when its class is 1..buffers, its
// stored number is n and its first key word (the record kind) is 1..groups.
bool IsSoundRecord(const engine::Block& record, int n, int buffers, int groups);

// The person fields a repaired person starts again from: the added amounts
// of items 2, 4 and 3, the second hours value and the words +174 and +198.
void ClearRepairedPersonFields(engine::Block& person);

// The header of the working copy once its address blocks and key bitmaps are
// empty: no records, no slot, no user but this connection's `ownSlot`, no
// record lock.
engine::PeriodHeader RebuiltHeader(const engine::PeriodHeader& header, int ownSlot);

// The header of the finished copy: "O.K.", the database's own name again and
// the sum of the changed bytes.
engine::PeriodHeader FinishedHeader(const engine::PeriodHeader& header);

}  // namespace kelv
