#include "main/virel32/settings/settings_record_io.h"

#include <algorithm>
#include <vector>

#include "platform/os/io_status.h"

namespace virel32 {

int SaveSettingsRecord(engine::RecordEngine& e, int lockOp, SettingsRecordWriter write,
                       const records::SettingsImages& settings) {
  engine::LockCycle cycle(e, lockOp);
  if (!cycle.entered()) return 1;  // the lock has told the user already
  const engine::Status written = write(e, settings);
  const engine::Status left = cycle.leave();
  if (!written.ok()) {
    // Shown after the leave, naming the operation the leave left.
    e.ReportDbError(e.failure(written.hasCause() ? written.cause() : os::kIoWriteFailed));
    return 1;
  }
  return !left.ok() ? 1 : 0;
}

int ReadSettingsRecord(engine::RecordEngine& e, int record, std::span<std::uint8_t> bytes) {
  std::vector<std::uint8_t> read(bytes.size());
  const int status = e.ReadDirect(record, read);
  if (status != os::kIoOk) {
    e.ReportDbError(e.failure(status));
    return 1;
  }
  std::copy(read.begin(), read.end(), bytes.begin());
  return 0;
}

}  // namespace virel32
