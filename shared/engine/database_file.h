// The database file of one connection: record transfers through the
// share-mode record file, and, while the connection holds the lock file for
// its whole run (the next-month and repair programs, which work alone on
// their file), reads served from a few windows of 128 KiB, each read from the
// file once. A write through this object drops the windows it touches; a lock
// cycle's enter, which may follow a write through another open of the file,
// drops them all. Its change count moves at each of those and at every open
// and close, for whoever keeps records read through it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/share_file.h"

namespace engine {

class DatabaseFile {
 public:
  int open(const std::string& path, std::size_t recordLength, os::OpenStatus status, os::Sharing sharing) {
    useReadWindows(false);
    return file_.open(path, recordLength, status, sharing);
  }
  int close(os::CloseMode mode) {
    useReadWindows(false);
    return file_.close(mode);
  }
  bool isOpen() const { return file_.isOpen(); }
  int flush() const { return file_.flush(); }
  os::ShareFile& file() { return file_.file(); }

  // As os::RecordFile: an os::IoStatus.
  int read(std::int64_t record, void* buffer, std::size_t size);
  int write(std::int64_t record, const void* buffer, std::size_t size);
  // `size` bytes from byte `offset` of record `record` on.
  int writeWithin(std::int64_t record, std::size_t offset, const void* buffer, std::size_t size);

  // Reads `records` records from `record` on in one transfer and serves the
  // reads inside them from that copy until dropHeldRecords(): inside a lock
  // cycle, where only this connection writes the file, for the rest of the
  // cycle; outside one, for reads that could as well have been made at the
  // moment of this one. Writes through this object keep the copy true. An
  // os::IoStatus; nothing is held on failure.
  int holdRecords(std::int64_t record, int records);
  void dropHeldRecords() { heldSize_ = 0; }
  // Whether record `record` is served from that copy.
  bool holdsRecord(std::int64_t record) const {
    return record >= 1 && heldCovers(static_cast<std::uint64_t>(record - 1) * file_.recordLength(), file_.recordLength());
  }

  // Only while no other process can write the file.
  void useReadWindows(bool on) {
    windowsOn_ = on;
    dropReadWindows();
  }
  void dropReadWindows();
  // Moves at every write through this object, every open and close and every
  // dropReadWindows (each lock cycle's enter): records read before it moved
  // may no longer be what the file holds.
  std::uint64_t changes() const { return changes_; }

 private:
  static constexpr std::uint64_t kWindowBytes = 128 * 1024;
  static constexpr std::size_t kWindows = 4;
  struct Window {
    std::uint64_t start = 0;
    std::uint64_t valid = 0;  // bytes read from the file; 0: the window holds nothing
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> bytes;
  };
  // The window that holds [offset, offset + size), read when missing; null
  // when the range crosses a window's end or cannot be read.
  const Window* windowFor(std::uint64_t offset, std::size_t size);
  void dropWindowsOver(std::uint64_t offset, std::size_t size);

  // The byte range of the file that `held` covers, and whether it serves
  // [offset, offset + size).
  bool heldCovers(std::uint64_t offset, std::size_t size) const {
    return heldSize_ > 0 && offset >= heldStart_ && offset + size <= heldStart_ + heldSize_;
  }
  void keepHeldTrue(std::uint64_t offset, const void* bytes, std::size_t size, bool written);

  os::RecordFile file_;
  std::uint64_t heldStart_ = 0;
  std::size_t heldSize_ = 0;  // 0: nothing held
  std::vector<std::uint8_t> held_;
  bool windowsOn_ = false;
  std::array<Window, kWindows> windows_{};
  std::uint64_t uses_ = 0;
  std::uint64_t changes_ = 0;
};

}  // namespace engine
