// The invariant check of a period database file: walks every structure the
// engine keeps and lists each violation. Tests call it after every step; the
// check-and-repair program's tests use it on what it repairs.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct CheckOptions {
  // Also require that no user is connected: every SlotState 0, usersOnLine 0,
  // no record lock, no reserved number.
  bool closed = false;
};

// An empty list when the file is consistent:
// - the header's structural values are valid and its sum matches;
// - Records = slotsUsed <= highWaterSlot;
// - slots 1..slotsUsed hold records of class 1..Buffers whose numbers lie in
//   MinKey..MaxKey, each once, each named by its own address entry;
// - every address entry is 0, -1 or the slot of the record it addresses;
// - lastSlotRecord is the number in slot slotsUsed (0 with no slots);
// - each key value's bitmap bits are exactly the records carrying it in one
//   of their key words; each page's count is its bits, page 0's the total.
std::vector<std::string> checkDatabase(const std::string& path, CheckOptions options = {});

}  // namespace engine
