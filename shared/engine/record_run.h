// Records of a private scratch file written and read in order, many records a
// transfer: the lists of records that the next-month and the repair programs
// keep between reading the database and loading their working copy.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/io_status.h"
#include "platform/os/share_file.h"
#include "shared/engine/byte_image.h"
#include "shared/engine/reporter.h"

namespace engine {

inline constexpr int kRunRecords = 256;  // 128 KiB a transfer

// Whole regions of records in runs of kRunRecords a transfer, for the
// programs that lay out a file of their own: records first .. first+count-1
// of `from`, each changed by `change` (when given), written at the same
// numbers into `to` (which may be the same file). Return an os::IoStatus.
int rewriteRecords(const os::RecordFile& from, const os::RecordFile& to, int first, int count,
                   const std::function<void(Block&)>& change = {});
// Records first .. first+count-1 of `to` written as zero bytes.
int zeroRecords(const os::RecordFile& to, int first, int count);

// Opens such a scratch file of the program's own at `path`, records of 512
// bytes, held exclusively: an existing file is reused (overwritten from
// record 1 on), a missing one is made new (O_EXCL). A symbolic link at the
// name is never followed, dangling or not: it is refused with a message that
// names it (kIoIsLink). A new file takes `access`. Returns an os::IoStatus.
int openRunFile(os::RecordFile& file, const std::string& path, const os::SharedAccess& access, Reporter& reporter);

// Appends records from record 1 on. Each returns an os::IoStatus; nothing
// appended is on the file before flush.
class RecordRunWriter {
 public:
  explicit RecordRunWriter(const os::RecordFile& file) : file_(file) {}
  int append(const Block& record) {
    buffer_.insert(buffer_.end(), record.begin(), record.end());
    return buffer_.size() >= kRunRecords * kBlockSize ? flush() : os::kIoOk;
  }
  int flush() {
    if (buffer_.empty()) return os::kIoOk;
    const int status = file_.write(next_, buffer_.data(), buffer_.size());
    next_ += static_cast<int>(buffer_.size() / kBlockSize);
    buffer_.clear();
    return status;
  }

 private:
  const os::RecordFile& file_;
  std::vector<std::uint8_t> buffer_;
  int next_ = 1;
};

// Reads records 1..count in order. Returns an os::IoStatus.
class RecordRunReader {
 public:
  RecordRunReader(const os::RecordFile& file, int count) : file_(file), count_(count) {}
  int next(Block& record) {
    if (held_ == used_) {
      const int chunk = std::min(kRunRecords, count_ - (first_ + held_) + 1);
      if (chunk <= 0) return os::kIoShortRead;
      first_ += held_;
      buffer_.resize(static_cast<std::size_t>(chunk) * kBlockSize);
      if (const int status = file_.read(first_, buffer_.data(), buffer_.size()); status != os::kIoOk) return status;
      held_ = chunk;
      used_ = 0;
    }
    std::copy_n(buffer_.begin() + static_cast<long>(used_) * static_cast<long>(kBlockSize), kBlockSize, record.begin());
    ++used_;
    return os::kIoOk;
  }

 private:
  const os::RecordFile& file_;
  int count_;
  std::vector<std::uint8_t> buffer_;
  int first_ = 1;
  int held_ = 0;
  int used_ = 0;
};

}  // namespace engine
