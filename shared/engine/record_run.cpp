/*
 * Copies, alters or blanks stretches of records one run at a time, and opens the scratch file.
 * Both loops stop at the first failing transfer and return its status, so runs already written
 * stay in the file. A count of zero or less transfers nothing and returns kIoOk.
 */
#include "shared/engine/record_run.h"

#include "platform/os/cp1251.h"
#include "shared/engine/reporter.h"

namespace engine {

using namespace cp1251::literals;

int rewriteRecords(const os::RecordFile& from, const os::RecordFile& to, int first, int count,
                   const std::function<void(Block&)>& change) {
  std::vector<std::uint8_t> run;
  for (int done = 0; done < count;) {
    // The last run is cut to what is left: a count of 600 goes as 256, 256 and 88 records.
    const int records = std::min(kRunRecords, count - done);
    run.resize(static_cast<std::size_t>(records) * kBlockSize);
    if (const int status = from.read(first + done, run.data(), run.size()); status != os::kIoOk) return status;
    if (change) {
      for (int i = 0; i < records; ++i) {
        Block block{};
        const auto at = run.begin() + static_cast<long>(i) * static_cast<long>(kBlockSize);
        std::copy_n(at, kBlockSize, block.begin());
        change(block);
        std::copy(block.begin(), block.end(), at);
      }
    }
    if (const int status = to.write(first + done, run.data(), run.size()); status != os::kIoOk) return status;
    done += records;
  }
  return os::kIoOk;
}

int zeroRecords(const os::RecordFile& to, int first, int count) {
  // The largest run sizes the buffer, and shorter ones use its front; a negative count becomes 0
  // before the cast to size_t would make it huge.
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(std::min(kRunRecords, std::max(count, 0))) *
                                        kBlockSize);
  for (int done = 0; done < count;) {
    const int records = std::min(kRunRecords, count - done);
    if (const int status = to.write(first + done, zeros.data(), static_cast<std::size_t>(records) * kBlockSize);
        status != os::kIoOk)
      return status;
    done += records;
  }
  return os::kIoOk;
}

int openRunFile(os::RecordFile& file, const std::string& path, const os::SharedAccess& access, Reporter& reporter) {
  int status = file.open(path, kBlockSize, os::OpenStatus::Old, os::Sharing::DenyReadWrite, os::Links::Refuse);
  // Only a missing file leads to creation; the link check below covers the status of either
  // attempt.
  if (status == os::kIoNotFound)
    status = file.open(path, kBlockSize, os::OpenStatus::New, os::Sharing::DenyReadWrite, os::Links::Refuse, access);
  if (status == os::kIoIsLink)
    reporter.show("Работният файл "_cp.str() + path + " е символна връзка."_cp.str() + "\r" +
                      "Не се използва. Повикайте специалист."_cp.str(),
                  "Zunta Message", ReportKind::Notice);
  return status;
}

}  // namespace engine
