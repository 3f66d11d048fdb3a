/*
 * Wipes the index part of the working copy in place, taking the layout from the header the caller
 * passes in. The address blocks go first, then the bitmap pages, and the first error ends the
 * work.
 */
#include "tools/kelv/rebuild.h"

#include <algorithm>

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/engine/key_bitmap.h"
#include "shared/engine/record_run.h"

namespace kelv {

namespace hdr = engine::hdr;

namespace {

// The engine's blocks are one record each (the open has checked it).
int clearBlocks(const os::RecordFile& file, const engine::PeriodHeader& h) {
  if (h.get(hdr::blockStride) != 1) return os::kIoBadRecord;
  const int atOffset = h.get(hdr::atOffset);
  const int bitmapBase = h.get(hdr::bitmapBase);
  const int messageBase = h.get(hdr::messageBase);
  // Each count is the gap between two neighbouring bases: with 10, 14 and 20 there are four
  // address blocks and six bitmap pages.
  if (const int s = engine::zeroRecords(file, atOffset, bitmapBase - atOffset); s != os::kIoOk) return s;
  return engine::rewriteRecords(file, file, bitmapBase, messageBase - bitmapBase, [](engine::Block& page) {
    std::fill(page.begin() + engine::kBitCountOffset, page.end(), std::uint8_t{0});
  });
}

}  // namespace

int ClearEngineBlocks(const std::string& path, const engine::PeriodHeader& header) {
  os::RecordFile file;
  int status = file.open(path, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  if (status != os::kIoOk) return status;
  status = clearBlocks(file, header);
  const int closed = file.close(os::CloseMode::Keep);
  // An error from the clearing outranks one from the close.
  return status != os::kIoOk ? status : closed;
}

}  // namespace kelv
