// Direct transfers of the application area. The settings records live between
// the engine's own blocks and the data slots; their record numbers come from
// the header, so a damaged header must not steer a write into an address
// block, a bitmap page or a data record.
#include "platform/os/io_status.h"
#include "shared/engine/record_engine.h"

namespace engine {

namespace {

bool insideApplicationArea(const DbLayout& layout, int record, std::size_t bytes) {
  if (!layout.valid || bytes == 0) return false;
  const auto records = static_cast<std::int64_t>((bytes + kBlockSize - 1) / kBlockSize);
  return record >= layout.engineEnd() && record + records - 1 <= layout.rdOffset;
}

}  // namespace

int RecordEngine::ReadDirect(int record, std::span<std::uint8_t> bytes) {
  if (!database_.isOpen()) return os::kIoNotOpen;
  if (!insideApplicationArea(layout_, record, bytes.size())) return os::kIoBadRecord;
  return database_.read(record, bytes.data(), bytes.size());
}

int RecordEngine::WriteDirect(int record, std::span<const std::uint8_t> bytes) {
  if (!database_.isOpen()) return os::kIoNotOpen;
  if (!insideApplicationArea(layout_, record, bytes.size())) return os::kIoBadRecord;
  return database_.write(record, bytes.data(), bytes.size());
}

}  // namespace engine
