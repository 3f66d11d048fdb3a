/*
 * Produces the new month's file from the current one without its data records: regions are copied,
 * zeroed or patched record by record at the positions the current header gives, and the header and
 * user table are written separately. The regions come first, while the engine still has the
 * current database open; the header is derived after that database is closed and goes in last.
 * Failures come back as I/O status codes, and the first one ends the work.
 */
#include "tools/brav/new_file.h"

#include <algorithm>

#include "platform/os/io_status.h"
#include "shared/engine/byte_image.h"
#include "shared/engine/record_run.h"
#include "shared/records/company_data_record.h"
#include "shared/records/parameters_record.h"
#include "shared/records/year_text.h"

namespace brav {

namespace {

using engine::Block;
namespace hdr = engine::hdr;

// Bytes at the start of each bitmap page that survive; the rest of the page is zeroed.
constexpr std::size_t kBitmapNameBytes = 20;
constexpr int kCopiedApplicationRecords = 7;

}  // namespace

int WriteNewFileRegions(const std::string& currentPath, const engine::PeriodHeader& header,
                        const dates::Period& newPeriod, os::RecordFile& out) {
  os::RecordFile current;
  // Opened beside the engine's own open of the same file, hence the sharing that denies nothing.
  int status = current.open(currentPath, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  if (status != os::kIoOk) return status;
  const int atOffset = header.get(hdr::atOffset);
  const int bitmapBase = header.get(hdr::bitmapBase);
  const int messageBase = header.get(hdr::messageBase);
  const int fzOffset = header.get(hdr::fzOffset);
  const int appAreaEnd = header.get(hdr::appAreaEnd);
  const int companyRecord = header.get(hdr::companyRecordNo);
  const int settingsAnchor = header.get(hdr::settingsAnchor);

  // Region after region, each in runs of many records a transfer. The
  // engine's blocks are one record each (the open has checked it).
  auto run = [&]() -> int {
    // The header's offsets are used directly as record numbers below, which holds only for a
    // stride of 1.
    if (header.get(hdr::blockStride) != 1) return os::kIoBadRecord;
    // Regions are half-open: with atOffset 10 and bitmapBase 14, records 10 to 13 are zeroed and
    // the bitmap pages start at 14.
    if (const int s = engine::zeroRecords(out, atOffset, bitmapBase - atOffset); s != os::kIoOk) return s;
    if (const int s = engine::rewriteRecords(current, out, atOffset - 1, 1); s != os::kIoOk) return s;
    if (const int s = engine::rewriteRecords(
            current, out, bitmapBase, messageBase - bitmapBase,
            [](Block& page) { std::fill(page.begin() + kBitmapNameBytes, page.end(), std::uint8_t{0}); });
        s != os::kIoOk)
      return s;
    if (const int s = engine::rewriteRecords(current, out, messageBase, fzOffset - messageBase); s != os::kIoOk)
      return s;
    if (const int s = engine::zeroRecords(out, fzOffset, appAreaEnd - fzOffset); s != os::kIoOk) return s;
    // Must follow the zeroing of the whole area, which would otherwise wipe these seven records
    // again.
    if (const int s = engine::rewriteRecords(current, out, fzOffset, kCopiedApplicationRecords); s != os::kIoOk)
      return s;
    // A record of the range that is already a data slot is left to the
    // engine's writes of the carried persons: no data record is copied.
    const int firstDataSlot = header.get(hdr::RdOffset) + 1;
    // One past the last record to copy. With company record 20 and anchor 30, an RdOffset of 40
    // copies 20 to 30, while an RdOffset of 25 makes slot 26 the first data slot and copies 20 to
    // 25.
    const int settingsEnd = std::min(settingsAnchor + 1, firstDataSlot);
    if (const int s = engine::rewriteRecords(current, out, companyRecord, settingsEnd - companyRecord); s != os::kIoOk)
      return s;
    const std::string origin = header.get(hdr::dbName);
    // Writes the company record a second time, now with the current database's name as its origin.
    // Done before the range copy, the patch would be overwritten.
    if (const int s = engine::rewriteRecords(current, out, companyRecord, 1,
                                             [&](Block& block) {
                                               records::CompanyDataRecord company(block);
                                               company.setText(records::company_field::origin, origin);
                                             });
        s != os::kIoOk)
      return s;
    // Patched after the range copy for the same reason: the settings must carry the new period,
    // not the one copied from the current file.
    return engine::rewriteRecords(current, out, settingsAnchor - 3, 1, [&](Block& block) {
      records::ParametersRecord parameters(block);
      parameters.setPeriodYearIndex(static_cast<std::int16_t>(records::YearIndexOf(newPeriod.year())));
      parameters.setPeriodMonth(static_cast<std::int16_t>(newPeriod.month()));
    });
  };
  // The lambda gathers the many early returns, so the current file is closed on each path.
  status = run();
  current.close(os::CloseMode::Keep);
  return status;
}

engine::PeriodHeader NewMonthHeader(const engine::PeriodHeader& closed, const std::string& newName,
                                    const dates::MonthCalendar& calendar) {
  engine::PeriodHeader h = closed;
  h.put(hdr::dbName, newName);
  h.put(hdr::monthDays, calendar.days);
  h.put(hdr::workDays, calendar.workingDays);
  h.put(hdr::StateWord, engine::kStateOk);
  h.put(hdr::Records, 0);
  h.put(hdr::lastSlotRecord, 0);
  // Slot count of a file without data records: 0 when RdOffset is positive, otherwise the slots
  // before appAreaEnd, so an end of 500 gives 499.
  const int emptySlots = h.get(hdr::RdOffset) > 0 ? 0 : h.get(hdr::appAreaEnd) - 1;
  h.put(hdr::slotsUsed, emptySlots);
  h.put(hdr::highWaterSlot, emptySlots);
  // Bounded by the header's own slot count and by the size of the table, whichever is smaller.
  for (int s = 1; s <= h.get(hdr::userSlots) && s <= engine::kUserSlots; ++s) {
    h.put(hdr::SlotState, s, 0);
    h.put(hdr::addressCacheValid, s, 0);
  }
  for (int i = 1; i <= engine::kLockEntries; ++i) {
    h.put(hdr::lockRecord, i, 0);
    h.put(hdr::lockOwner, i, 0);
  }
  for (int s = 1; s <= engine::kUserSlots; ++s) {
    h.put(hdr::slotSpareA, s, 0);
    h.put(hdr::slotSpareB, s, 0);
  }
  // Stored last so that the sum covers the fields changed above; a put after it would leave the
  // sum stale.
  h.storeSum();
  return h;
}

// Joins the header block and the user table in one buffer, so both go out in a single write from
// record 1.
int WriteHeaderAndUserTable(os::RecordFile& out, const engine::PeriodHeader& header,
                            const std::array<std::uint8_t, engine::kUserTableSize>& userTable) {
  std::array<std::uint8_t, engine::kBlockSize + engine::kUserTableSize> both{};
  std::copy(header.bytes.begin(), header.bytes.end(), both.begin());
  std::copy(userTable.begin(), userTable.end(), both.begin() + engine::kBlockSize);
  return out.write(1, both.data(), both.size());
}

}  // namespace brav
