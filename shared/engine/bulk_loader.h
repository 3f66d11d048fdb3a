// Loading many new records into a file that this connection holds alone (the
// working copies of the next-month and the repair programs): one lock cycle
// for the whole load, the address blocks and the key bitmap pages kept in
// memory, the records appended in large sequential transfers and the
// structures written once at the end. The file ends byte for byte as a Writ
// of each record in turn leaves it; a record that Writ would not simply add
// (a number already there, a strange number or class, no slot left) goes
// through Writ itself.
#pragma once

#include <cstdint>
#include <vector>

#include "shared/engine/byte_image.h"
#include "shared/engine/record_engine.h"

namespace engine {

class BulkLoader {
 public:
  explicit BulkLoader(RecordEngine& engine) : e_(engine) {}
  BulkLoader(const BulkLoader&) = delete;
  BulkLoader& operator=(const BulkLoader&) = delete;
  ~BulkLoader();

  // The record in classArea_[c], as Writ(n, c) would store it. Returns as Writ.
  Status add(int n, int c) {
    e_.beginOperation();
    return e_.pendingStatus(addRecord(n, c));
  }
  // Writes what is held and leaves the lock cycle. Returns as Writ.
  Status finish() {
    e_.beginOperation();
    return e_.pendingStatus(finishLoad());
  }

 private:
  int addRecord(int n, int c);
  int finishLoad();
  int enter();
  int flushRecords();
  int writeStructures();
  int leave();
  int abandon(int status);
  void setBit(int k, int n);

  RecordEngine& e_;
  bool entered_ = false;
  bool added_ = false;
  std::vector<Block> addressBlocks_;
  std::vector<Block> bitmapPages_;
  std::vector<std::uint8_t> pending_;  // records of consecutive slots from pendingSlot_ on
  int pendingSlot_ = 0;
};

}  // namespace engine
