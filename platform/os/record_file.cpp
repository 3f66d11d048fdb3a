/*
 * Reads and writes by record number on top of a shared file, turning the number into a byte offset
 * and leaving locking and transfer to file_. The record length set at open() fixes the spacing,
 * while each call brings its own transfer size.
 */
#include "platform/os/io_status.h"
#include "platform/os/share_file.h"

namespace os {
namespace {

// The byte offset of record `record` (1-based), or false when the transfer of
// `size` bytes there would leave the range of offsets data may use.
bool recordOffset(std::int64_t record, std::size_t length, std::size_t size, std::uint64_t& offset) {
  if (record < 1 || length == 0) return false;
  const auto index = static_cast<std::uint64_t>(record - 1);
  // Dividing first keeps the multiplication below from overflowing. With length 128, record 3 has
  // index 2 and offset 256.
  if (index > kShareLockOffset / length) return false;
  offset = index * length;
  // The transfer has to end at or before the lock byte. Subtracting from the limit avoids the
  // overflow that offset + size could have.
  return offset <= kShareLockOffset && size <= kShareLockOffset - offset;
}

}  // namespace

int RecordFile::open(const std::string& path, std::size_t recordLength, OpenStatus status, Sharing sharing, Links links,
                     const SharedAccess& access) {
  // Refused before file_ is touched, so a file opened earlier stays open with its old record
  // length.
  if (recordLength == 0) return kIoBadRecord;
  recordLength_ = recordLength;
  return file_.open(path, status, sharing, links, access);
}

int RecordFile::close(CloseMode mode) { return file_.close(mode); }

int RecordFile::read(std::int64_t record, void* buffer, std::size_t size) const {
  if (!file_.isOpen()) return kIoNotOpen;
  std::uint64_t offset = 0;
  if (!recordOffset(record, recordLength_, size, offset)) return kIoBadRecord;
  return file_.readAt(offset, buffer, size);
}

int RecordFile::write(std::int64_t record, const void* buffer, std::size_t size) const {
  if (!file_.isOpen()) return kIoNotOpen;
  std::uint64_t offset = 0;
  if (!recordOffset(record, recordLength_, size, offset)) return kIoBadRecord;
  return file_.writeAt(offset, buffer, size);
}

}  // namespace os
