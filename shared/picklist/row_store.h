// Where a record list keeps its rows while they are gathered: in memory, or,
// in the insurance editions for 2015 to 2020, in a work file of 64-byte
// records of the user's slot in the data folder, sorted there with the
// record-file sort.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shared/engine/record_engine.h"
#include "shared/picklist/pick_list.h"

namespace picklist {

class RowStore {
 public:
  virtual ~RowStore() = default;
  int count() const { return count_; }
  // False when the row could not be kept (reported).
  virtual bool add(std::string row) = 0;
  // The rows in list order, sorted when asked (the work files always sort);
  // false on a failure (reported).
  virtual bool finish(bool sort, std::vector<std::string>& rows) = 0;

 protected:
  int count_ = 0;
};

// Null when the store cannot be set up (reported).
std::unique_ptr<RowStore> MakeRowStore(ListForm form, engine::RecordEngine& engine);

// The work files of a user slot: the gathered rows and the sorted rows.
std::string GatheredRowsFile(int userSlot);
std::string SortedRowsFile(int userSlot);

}  // namespace picklist
