#include "tools/brav/new_file.h"

#include "platform/os/io_status.h"
#include "shared/engine/byte_image.h"
#include "shared/records/company_data_record.h"
#include "shared/records/parameters_record.h"
#include "shared/records/year_text.h"

namespace brav {

namespace {

using engine::Block;
namespace hdr = engine::hdr;

constexpr std::size_t kBitmapNameBytes = 20;
constexpr int kCopiedApplicationRecords = 7;

class Copier {
 public:
  Copier(const os::RecordFile& from, os::RecordFile& to) : from_(from), to_(to) {}

  int zero(int record) {
    const Block empty{};
    return to_.write(record, empty.data(), empty.size());
  }
  int copy(int record) {
    Block block{};
    if (const int status = from_.read(record, block.data(), block.size()); status != os::kIoOk) return status;
    return to_.write(record, block.data(), block.size());
  }
  // Reads `record` of the current file, lets `change` alter it and writes it.
  template <typename Change>
  int rewrite(int record, Change change) {
    Block block{};
    if (const int status = from_.read(record, block.data(), block.size()); status != os::kIoOk) return status;
    change(block);
    return to_.write(record, block.data(), block.size());
  }

 private:
  const os::RecordFile& from_;
  os::RecordFile& to_;
};

}  // namespace

int WriteNewFileRegions(const std::string& currentPath, const engine::PeriodHeader& header,
                        const dates::Period& newPeriod, os::RecordFile& out) {
  os::RecordFile current;
  int status = current.open(currentPath, engine::kBlockSize, os::OpenStatus::Old, os::Sharing::DenyNone);
  if (status != os::kIoOk) return status;
  Copier copier(current, out);
  const int stride = header.get(hdr::blockStride);
  const int atOffset = header.get(hdr::atOffset);
  const int bitmapBase = header.get(hdr::bitmapBase);
  const int messageBase = header.get(hdr::messageBase);
  const int fzOffset = header.get(hdr::fzOffset);
  const int appAreaEnd = header.get(hdr::appAreaEnd);
  const int companyRecord = header.get(hdr::companyRecordNo);
  const int settingsAnchor = header.get(hdr::settingsAnchor);

  auto run = [&]() -> int {
    for (int i = 0; i < (bitmapBase - atOffset) / stride; ++i)
      if (const int s = copier.zero(atOffset + i * stride); s != os::kIoOk) return s;
    if (const int s = copier.copy(atOffset - 1); s != os::kIoOk) return s;
    for (int i = 0; i < (messageBase - bitmapBase) / stride; ++i) {
      const int s = copier.rewrite(bitmapBase + i * stride, [](Block& page) {
        std::fill(page.begin() + kBitmapNameBytes, page.end(), std::uint8_t{0});
      });
      if (s != os::kIoOk) return s;
    }
    for (int record = messageBase; record < fzOffset; ++record)
      if (const int s = copier.copy(record); s != os::kIoOk) return s;
    for (int record = fzOffset; record < appAreaEnd; ++record)
      if (const int s = copier.zero(record); s != os::kIoOk) return s;
    for (int record = fzOffset; record < fzOffset + kCopiedApplicationRecords; ++record)
      if (const int s = copier.copy(record); s != os::kIoOk) return s;
    // A record of the range that is already a data slot is left to the
    // engine's writes of the carried persons: no data record is copied.
    const int firstDataSlot = header.get(hdr::RdOffset) + 1;
    for (int record = companyRecord; record <= settingsAnchor && record < firstDataSlot; ++record)
      if (const int s = copier.copy(record); s != os::kIoOk) return s;
    const std::string origin = header.get(hdr::dbName);
    if (const int s = copier.rewrite(companyRecord,
                                     [&](Block& block) {
                                       records::CompanyDataRecord company(block);
                                       company.setText(records::CompanyText::Origin, origin);
                                     });
        s != os::kIoOk)
      return s;
    return copier.rewrite(settingsAnchor - 3, [&](Block& block) {
      records::ParametersRecord parameters(block);
      parameters.setPeriodYearIndex(static_cast<std::int16_t>(records::YearIndexOf(newPeriod.year())));
      parameters.setPeriodMonth(static_cast<std::int16_t>(newPeriod.month()));
    });
  };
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
  const int emptySlots = h.get(hdr::RdOffset) > 0 ? 0 : h.get(hdr::appAreaEnd) - 1;
  h.put(hdr::slotsUsed, emptySlots);
  h.put(hdr::highWaterSlot, emptySlots);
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
  h.storeSum();
  return h;
}

int WriteHeaderAndUserTable(os::RecordFile& out, const engine::PeriodHeader& header,
                            const std::array<std::uint8_t, engine::kUserTableSize>& userTable) {
  std::array<std::uint8_t, engine::kBlockSize + engine::kUserTableSize> both{};
  std::copy(header.bytes.begin(), header.bytes.end(), both.begin());
  std::copy(userTable.begin(), userTable.end(), both.begin() + engine::kBlockSize);
  return out.write(1, both.data(), both.size());
}

}  // namespace brav
