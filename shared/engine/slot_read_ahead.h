// Data slots read ahead for a reader that goes through them in order (a
// report's walk reads each person and then his month record, the next slot):
// once two reads follow each other (the next slot or the one after it), the
// next records come in one transfer, a run of 16 growing to 64, and the reads
// that follow are served from it.
//
// The engine asks for it only outside a lock cycle. A run holds the records as
// they were at one moment since this connection's last lock cycle: the same
// guarantee a reader outside a lock cycle has of a single read, since another
// user may change the record the moment after it. The run is forgotten at
// every change the database file object sees (a lock enter, each write of this
// connection, an open or a close), on a read error and when a record asked for
// is not in it; a record read after its record lock was taken comes from the
// file (the engine checks that, the lock table being its own).
#pragma once

#include <cstdint>
#include <vector>

#include "shared/engine/byte_image.h"
#include "shared/engine/database_file.h"

namespace engine {

class SlotReadAhead {
 public:
  // File record `record` into `block`: from the run when it holds it, else
  // from the file; a read that follows the last one fills a run of records
  // up to `lastRecord`. Returns an os::IoStatus.
  int read(DatabaseFile& file, std::int64_t record, std::int64_t lastRecord, Block& block);
  // Whether the last read was served from the run.
  bool servedFromRun() const { return servedFromRun_; }
  // Forgets the run and the order the reads went in.
  void forget();

  static constexpr int kShortestRun = 16;
  static constexpr int kLongestRun = 64;  // 32 KiB a transfer

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t first_ = 0;  // the file record of the run's first record
  int held_ = 0;            // records in the run; 0: none
  std::int64_t lastRead_ = 0;
  int nextRun_ = kShortestRun;
  std::uint64_t changes_ = 0;  // the file's change count the run was read at
  bool servedFromRun_ = false;
};

}  // namespace engine
