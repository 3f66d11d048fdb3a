#include "tools/kelv/rebuild.h"

#include <algorithm>

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/engine/key_bitmap.h"

namespace kelv {

namespace hdr = engine::hdr;

namespace {

int clearBlocks(os::RecordFile& file, const engine::PeriodHeader& h) {
  const int stride = h.get(hdr::blockStride);
  const int atOffset = h.get(hdr::atOffset);
  const int bitmapBase = h.get(hdr::bitmapBase);
  const int messageBase = h.get(hdr::messageBase);
  if (stride <= 0) return os::kIoBadRecord;
  const engine::Block empty{};
  for (int i = 0; i < (bitmapBase - atOffset) / stride; ++i)
    if (const int s = file.write(atOffset + i * stride, empty.data(), empty.size()); s != os::kIoOk) return s;
  for (int i = 0; i < (messageBase - bitmapBase) / stride; ++i) {
    const int record = bitmapBase + i * stride;
    engine::Block page{};
    if (const int s = file.read(record, page.data(), page.size()); s != os::kIoOk) return s;
    std::fill(page.begin() + engine::kBitCountOffset, page.end(), std::uint8_t{0});
    if (const int s = file.write(record, page.data(), page.size()); s != os::kIoOk) return s;
  }
  return os::kIoOk;
}

}  // namespace

int ClearEngineBlocks(const std::string& path, const engine::PeriodHeader& header) {
  os::RecordFile file;
  int status = file.open(path, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  if (status != os::kIoOk) return status;
  status = clearBlocks(file, header);
  const int closed = file.close(os::CloseMode::Keep);
  return status != os::kIoOk ? status : closed;
}

}  // namespace kelv
