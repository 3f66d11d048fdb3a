/*
 * Moves one settings record between memory and the database and boils the outcome down to Done or
 * NotDone. A save runs inside a lock cycle; a read goes straight to the record by number.
 */
#include "main/virel32/settings/settings_record_io.h"

#include <algorithm>
#include <vector>

#include "platform/os/io_status.h"

namespace virel32 {

RecordTransfer SaveSettingsRecord(engine::RecordEngine& e, int lockOp, SettingsRecordWriter write,
                                  const records::SettingsImages& settings) {
  engine::LockCycle cycle(e, lockOp);
  if (!cycle.entered()) return RecordTransfer::NotDone;  // the lock has told the user already
  const engine::Status written = write(e, settings);
  // The cycle is left before the write's result is looked at, so a failed write gives up the lock
  // as well.
  const engine::Status left = cycle.leave();
  if (!written.ok()) {
    // Shown after the leave, naming the operation the leave left.
    e.ReportDbError(e.failure(written.hasCause() ? written.cause() : os::kIoWriteFailed));
    return RecordTransfer::NotDone;
  }
  // Even a record that was written counts as NotDone when leaving the cycle fails.
  return left.ok() ? RecordTransfer::Done : RecordTransfer::NotDone;
}

RecordTransfer ReadSettingsRecord(engine::RecordEngine& e, int record, std::span<std::uint8_t> bytes) {
  // The read goes into a buffer of its own and is copied over only on success, so a partial read
  // cannot reach the caller's bytes.
  std::vector<std::uint8_t> read(bytes.size());
  const int status = e.ReadDirect(record, read);
  if (status != os::kIoOk) {
    e.ReportDbError(e.failure(status));
    return RecordTransfer::NotDone;
  }
  std::copy(read.begin(), read.end(), bytes.begin());
  return RecordTransfer::Done;
}

}  // namespace virel32
