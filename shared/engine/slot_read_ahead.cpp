#include "shared/engine/slot_read_ahead.h"

#include <algorithm>

#include "platform/os/io_status.h"

namespace engine {

void SlotReadAhead::forget() {
  held_ = 0;
  lastRead_ = 0;
  nextRun_ = kShortestRun;
}

int SlotReadAhead::read(DatabaseFile& file, std::int64_t record, std::int64_t lastRecord, Block& block) {
  servedFromRun_ = false;
  if (file.changes() != changes_) {
    forget();
    changes_ = file.changes();
  }
  if (held_ > 0 && record >= first_ && record < first_ + held_) {
    const auto at = bytes_.begin() + (record - first_) * static_cast<std::int64_t>(kBlockSize);
    std::copy_n(at, kBlockSize, block.begin());
    lastRead_ = record;
    servedFromRun_ = true;
    return os::kIoOk;
  }
  // A record the file object holds already (a person read together with his
  // month record) costs no transfer; a run started for it would cost one.
  // A reader of persons alone (the person list) goes on by two slots, each
  // person's month record lying after him; that is in order too.
  const bool inOrder = lastRead_ > 0 && record > lastRead_ && record <= lastRead_ + 2 && !file.holdsRecord(record);
  const int inFile = static_cast<int>(std::clamp<std::int64_t>(lastRecord - record + 1, 0, kLongestRun));
  const int run = std::min(nextRun_, inFile);
  forget();
  if (inOrder && run > 1) {
    bytes_.resize(static_cast<std::size_t>(run) * kBlockSize);
    if (file.read(record, bytes_.data(), bytes_.size()) == os::kIoOk) {
      std::copy_n(bytes_.begin(), kBlockSize, block.begin());
      first_ = record;
      held_ = run;
      lastRead_ = record;
      nextRun_ = std::min(2 * run, kLongestRun);
      return os::kIoOk;
    }
    // The record alone may still be there (the file shorter than its header
    // says, say): the file tells.
  }
  const int status = file.read(record, block.data(), kBlockSize);
  if (status == os::kIoOk) lastRead_ = record;
  return status;
}

}  // namespace engine
