/*
 * Reads and writes the records of a file through two kinds of copies in memory: one held range,
 * filled on request, and a set of aligned windows filled as reads need them. A read tries the held
 * range, then the windows if they are on, then the file. A write always goes to the file; it drops
 * the windows it touches and updates or drops the held range. Writes and dropped windows also
 * advance a change counter.
 */
#include "shared/engine/database_file.h"

#include <algorithm>
#include <cstring>

#include "platform/os/io_status.h"

namespace engine {

void DatabaseFile::dropReadWindows() {
  ++changes_;
  for (Window& w : windows_) w.valid = 0;
  heldSize_ = 0;
}

// Returns null when the range crosses a window boundary or nothing could be read; the caller then
// reads the file itself. The result is good only until the next call, which may refill the same
// window.
const DatabaseFile::Window* DatabaseFile::windowFor(std::uint64_t offset, std::size_t size) {
  const std::uint64_t start = offset / kWindowBytes * kWindowBytes;
  if (offset + size > start + kWindowBytes) return nullptr;
  ++uses_;
  for (Window& w : windows_) {
    if (w.valid > 0 && w.start == start) {
      w.lastUse = uses_;
      return &w;
    }
  }
  // No window starts there, so the least recently used one is refilled. It is marked invalid
  // first, so a failed read cannot leave old bytes under a valid mark.
  Window& w = *std::min_element(windows_.begin(), windows_.end(),
                                [](const Window& a, const Window& b) { return a.lastUse < b.lastUse; });
  w.valid = 0;
  w.bytes.resize(kWindowBytes);
  os::ShareFile& shared = file_.file();
  const int status = shared.readAt(start, w.bytes.data(), kWindowBytes);
  std::uint64_t fileBytes = 0;
  if (status == os::kIoOk)
    w.valid = kWindowBytes;
  else if (status == os::kIoShortRead && shared.size(fileBytes) == os::kIoOk && fileBytes > start)
    w.valid = std::min(kWindowBytes, fileBytes - start);
  if (w.valid == 0) return nullptr;
  w.start = start;
  w.lastUse = uses_;
  return &w;
}

int DatabaseFile::holdRecords(std::int64_t record, int records) {
  // Nothing counts as held while the buffer is refilled, so the read below cannot be answered from
  // it, and a failure leaves no copy. Holding 2 records from record 3 at 512 bytes each covers
  // bytes 1024 to 2047.
  heldSize_ = 0;
  if (record < 1 || records < 1) return os::kIoBadRecord;
  const std::size_t size = static_cast<std::size_t>(records) * file_.recordLength();
  held_.resize(size);
  const int status = read(record, held_.data(), size);
  if (status != os::kIoOk) return status;
  heldStart_ = static_cast<std::uint64_t>(record - 1) * file_.recordLength();
  heldSize_ = size;
  return os::kIoOk;
}

// A write inside the held copy is copied into it; one that failed, or that
// covers only part of a byte range the copy holds, leaves the file's bytes
// unknown there, and the copy is dropped.
void DatabaseFile::keepHeldTrue(std::uint64_t offset, const void* bytes, std::size_t size, bool written) {
  if (heldSize_ == 0 || offset >= heldStart_ + heldSize_ || offset + size <= heldStart_) return;
  if (written && heldCovers(offset, size))
    std::memcpy(held_.data() + (offset - heldStart_), bytes, size);
  else
    heldSize_ = 0;
}

int DatabaseFile::read(std::int64_t record, void* buffer, std::size_t size) {
  const std::size_t length = file_.recordLength();
  if (record >= 1 && heldCovers(static_cast<std::uint64_t>(record - 1) * length, size)) {
    std::memcpy(buffer, held_.data() + (static_cast<std::uint64_t>(record - 1) * length - heldStart_), size);
    return os::kIoOk;
  }
  if (windowsOn_ && record >= 1 && size > 0 && size <= kWindowBytes) {
    const std::uint64_t offset = static_cast<std::uint64_t>(record - 1) * length;
    const Window* w = windowFor(offset, size);
    // A range past the end of the file goes to the file, which tells so.
    if (w != nullptr && offset + size <= w->start + w->valid) {
      std::memcpy(buffer, w->bytes.data() + (offset - w->start), size);
      return os::kIoOk;
    }
  }
  return file_.read(record, buffer, size);
}

void DatabaseFile::dropWindowsOver(std::uint64_t offset, std::size_t size) {
  // Tests the full window width, not just its valid bytes: a write that lengthens the file behind
  // a partly filled last window must drop it too.
  for (Window& w : windows_)
    if (w.valid > 0 && offset < w.start + kWindowBytes && w.start < offset + size) w.valid = 0;
}

int DatabaseFile::write(std::int64_t record, const void* buffer, std::size_t size) {
  ++changes_;
  // Dropped before the write, so even one that fails part-way leaves no outdated window.
  if (windowsOn_ && record >= 1) dropWindowsOver(static_cast<std::uint64_t>(record - 1) * file_.recordLength(), size);
  const int status = file_.write(record, buffer, size);
  if (record >= 1)
    keepHeldTrue(static_cast<std::uint64_t>(record - 1) * file_.recordLength(), buffer, size, status == os::kIoOk);
  else
    heldSize_ = 0;
  return status;
}

int DatabaseFile::writeWithin(std::int64_t record, std::size_t offset, const void* buffer, std::size_t size) {
  ++changes_;
  if (record < 1 || offset >= file_.recordLength()) return os::kIoBadRecord;
  // Byte position in the file: offset 10 in record 3 of 512 bytes is 1034.
  const std::uint64_t at = static_cast<std::uint64_t>(record - 1) * file_.recordLength() + offset;
  if (windowsOn_) dropWindowsOver(at, size);
  const int status = file_.file().writeAt(at, buffer, size);
  keepHeldTrue(at, buffer, size, status == os::kIoOk);
  return status;
}

}  // namespace engine
