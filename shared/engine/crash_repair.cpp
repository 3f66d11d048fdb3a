// Putting the file right after a lock cycle that was killed part-way.
//
// The writers order their transfers so that every state a kill can leave is
// read the same way: a data slot holds a live record when its class is
// valid and the address entry of its number names that slot. A new record is
// written into its slot before its entry names it, a moved record is copied
// before its entry follows, and the header counters move last, at the leave.
// So the live records are exactly the acknowledged ones (plus, at most, the
// one record whose writer was killed after its entry was written), and
// everything else - entries naming a slot that does not hold their record,
// holes among the slots, counters, bitmap bits and counts - follows from
// them. The repair recomputes all of it, moving no live record except into a
// hole, and changes nothing on a file that is already consistent.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/os/io_status.h"
#include "shared/engine/address_block.h"
#include "shared/engine/data_record.h"
#include "shared/engine/key_bitmap.h"
#include "shared/engine/record_engine.h"

namespace engine {

namespace {

constexpr int kSlotsPerTransfer = 64;

int readAllowingEnd(DatabaseFile& file, int record, std::uint8_t* bytes, std::size_t size) {
  const int status = file.read(record, bytes, size);
  return status == os::kIoShortRead ? os::kIoOk : status;
}

struct LiveRecord {
  int number = 0;
  std::array<int, kKeyWords> keys{};
};

// The repair's picture of the file: every address entry, and the live record
// of every slot up to the last one that an entry or the header names. Each
// stage reads or writes the file in the order the writers' transfers need.
class SlotRepair {
 public:
  SlotRepair(DatabaseFile& file, const DbLayout& layout)
      : file_(file), l_(layout), entries_(static_cast<std::size_t>(layout.addressBlocks()) * kBlockSize) {}

  int readAddressEntries() { return file_.read(l_.atOffset, entries_.data(), entries_.size()); }
  int findLiveRecords(int slotsUsed);
  int clearEntriesNamingNoRecord();
  int fillHolesFromTheEnd();
  void recountHeader(PeriodHeader& header) const;
  int rebuildKeyBitmaps();

 private:
  std::size_t entryOffset(int n) const {
    const AddressPosition p = addressPosition(n, l_.minKey);
    return (static_cast<std::size_t>(p.block) * kEntriesPerBlock + static_cast<std::size_t>(p.entryIndex - 1)) * 2;
  }
  int entryOf(int n) const { return static_cast<int>(getInt16(entries_, entryOffset(n))); }
  int writeEntryBlock(int g) {
    return file_.write(l_.atOffset + g, entries_.data() + static_cast<std::size_t>(g) * kBlockSize, kBlockSize);
  }
  LiveRecord& live(int slot) { return live_[static_cast<std::size_t>(slot)]; }
  const LiveRecord& live(int slot) const { return live_[static_cast<std::size_t>(slot)]; }
  void keepIfLive(int slot, std::span<const std::uint8_t> image);
  // The bitmap pages of every key value as the live records want them.
  void setWantedBits(std::vector<std::uint8_t>& wanted) const;

  DatabaseFile& file_;
  const DbLayout& l_;
  std::vector<std::uint8_t> entries_;
  int lastSlot_ = 0;
  int highestLive_ = 0;
  int liveCount_ = 0;
  std::vector<LiveRecord> live_;
};

void SlotRepair::keepIfLive(int slot, std::span<const std::uint8_t> image) {
  const int c = codec::getInt16(image, kRecordClassOffset);
  const int n = codec::getInt16(image, kRecordNumberOffset);
  if (c < 1 || c > l_.buffers || !l_.inKeyRange(n) || entryOf(n) != slot) return;
  LiveRecord& r = live(slot);
  r.number = n;
  for (int k = 0; k < kKeyWords; ++k)
    r.keys[static_cast<std::size_t>(k)] = getInt16(image, kKeyWordsOffset + 2 * static_cast<std::size_t>(k));
}

// The live record of every slot.
int SlotRepair::findLiveRecords(int slotsUsed) {
  lastSlot_ = std::max(0, slotsUsed);
  for (int n = l_.minKey; n <= l_.maxKey; ++n) lastSlot_ = std::max(lastSlot_, entryOf(n));
  live_.assign(static_cast<std::size_t>(lastSlot_) + 1, LiveRecord{});
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(kSlotsPerTransfer) * kBlockSize);
  for (int first = 1; first <= lastSlot_; first += kSlotsPerTransfer) {
    const int count = std::min(kSlotsPerTransfer, lastSlot_ - first + 1);
    const int status =
        readAllowingEnd(file_, l_.dataSlotRecord(first), chunk.data(), static_cast<std::size_t>(count) * kBlockSize);
    if (status != os::kIoOk) return status;
    for (int i = 0; i < count; ++i)
      keepIfLive(first + i,
                 std::span<const std::uint8_t>(chunk.data() + static_cast<std::size_t>(i) * kBlockSize, kBlockSize));
  }
  for (int slot = 1; slot <= lastSlot_; ++slot)
    if (live(slot).number != 0) highestLive_ = slot;
  liveCount_ = static_cast<int>(
      std::count_if(live_.begin() + 1, live_.end(), [](const LiveRecord& r) { return r.number != 0; }));
  return os::kIoOk;
}

// Entries naming a slot that does not hold their record name nothing.
int SlotRepair::clearEntriesNamingNoRecord() {
  std::vector<std::uint8_t> blockChanged(static_cast<std::size_t>(l_.addressBlocks()), 0);
  for (int n = l_.minKey; n <= l_.maxKey; ++n) {
    const int v = entryOf(n);
    if (v <= 0 || live(v).number == n) continue;
    putInt16(entries_, entryOffset(n), 0);
    blockChanged[static_cast<std::size_t>(addressPosition(n, l_.minKey).block)] = 1;
  }
  for (int g = 0; g < static_cast<int>(blockChanged.size()); ++g) {
    if (blockChanged[static_cast<std::size_t>(g)] == 0) continue;
    if (const int status = writeEntryBlock(g); status != os::kIoOk) return status;
  }
  return os::kIoOk;
}

// Holes among the slots take the live records from the end: each copy is
// in place before its entry names it.
int SlotRepair::fillHolesFromTheEnd() {
  int hole = 1;
  for (int from = lastSlot_; from > liveCount_; --from) {
    if (live(from).number == 0) continue;
    while (live(hole).number != 0) ++hole;
    Block moved{};
    int status = file_.read(l_.dataSlotRecord(from), moved.data(), kBlockSize);
    if (status == os::kIoOk) status = file_.write(l_.dataSlotRecord(hole), moved.data(), kBlockSize);
    if (status != os::kIoOk) return status;
    const int n = live(from).number;
    putInt16(entries_, entryOffset(n), hole);
    status = writeEntryBlock(addressPosition(n, l_.minKey).block);
    if (status != os::kIoOk) return status;
    live(hole) = live(from);
    live(from) = LiveRecord{};
  }
  return os::kIoOk;
}

void SlotRepair::recountHeader(PeriodHeader& header) const {
  header.put(hdr::Records, liveCount_);
  header.put(hdr::slotsUsed, liveCount_);
  header.put(hdr::lastSlotRecord, liveCount_ > 0 ? live(liveCount_).number : 0);
  header.put(hdr::highWaterSlot,
             std::max({static_cast<int>(header.get(hdr::highWaterSlot)), highestLive_, liveCount_}));
}

void SlotRepair::setWantedBits(std::vector<std::uint8_t>& wanted) const {
  auto page = [&](int k, int p) {
    return std::span<std::uint8_t>(wanted.data() + static_cast<std::size_t>((k - 1) * l_.pagesPerKey + p) * kBlockSize,
                                   kBlockSize);
  };
  for (int k = 1; k <= l_.bitmapKeys; ++k)
    for (int p = 0; p < l_.pagesPerKey; ++p) {
      auto image = page(k, p);
      std::fill(image.begin() + kBitCountOffset, image.end(), std::uint8_t{0});
    }
  for (int slot = 1; slot <= liveCount_; ++slot) {
    const LiveRecord& r = live(slot);
    for (std::size_t i = 0; i < r.keys.size(); ++i) {
      const int k = r.keys[i];
      const auto before = r.keys.begin() + static_cast<long>(i);
      if (k < 1 || k > l_.bitmapKeys || std::find(r.keys.begin(), before, k) != before) continue;
      const BitPosition b = bitPosition(r.number, l_.minKey);
      changeKeyBit(page(k, 0), page(k, b.page), b, true);
    }
  }
}

// Bits and counts of every key value, from the live records; only the pages
// that differ are written.
int SlotRepair::rebuildKeyBitmaps() {
  const int pages = l_.bitmapKeys * l_.pagesPerKey;
  if (pages <= 0) return os::kIoOk;
  std::vector<std::uint8_t> stored(static_cast<std::size_t>(pages) * kBlockSize);
  if (const int status = file_.read(l_.bitmapBase, stored.data(), stored.size()); status != os::kIoOk) return status;
  std::vector<std::uint8_t> wanted = stored;
  setWantedBits(wanted);
  for (int k = 1; k <= l_.bitmapKeys; ++k)
    for (int p = 0; p < l_.pagesPerKey; ++p) {
      const auto at = static_cast<long>((k - 1) * l_.pagesPerKey + p) * static_cast<long>(kBlockSize);
      const auto want = wanted.begin() + at;
      if (std::equal(want, want + kBlockSize, stored.begin() + at)) continue;
      if (const int status = file_.write(l_.bitmapPageRecord(k, p), &*want, kBlockSize); status != os::kIoOk)
        return status;
    }
  return os::kIoOk;
}

}  // namespace

int RecordEngine::repairKilledCycle() {
  lock_.repairPending = false;
  forgetBitmapPages();
  if (const int status = MarkStructuralChange(); status != os::kIoOk) return status;
  SlotRepair repair(database_, layout_);
  int status = repair.readAddressEntries();
  if (status == os::kIoOk) status = repair.findLiveRecords(header_.get(hdr::slotsUsed));
  if (status == os::kIoOk) status = repair.clearEntriesNamingNoRecord();
  if (status == os::kIoOk) status = repair.fillHolesFromTheEnd();
  if (status != os::kIoOk) return status;
  repair.recountHeader(header_);
  if (status = repair.rebuildKeyBitmaps(); status != os::kIoOk) return status;

  // Nobody may trust a block or a scan from before the repair.
  clearAllCacheFlags();
  forgetAddressBlocks();
  session.keyScanValid = 0;
  caches_.scanPage.page = 9;
  finishStructuralChange();
  return os::kIoOk;
}

bool RecordEngine::repairInconsistency() {
  if (!layout_.valid) return false;
  const int status = repairKilledCycle();
  if (status == os::kIoOk) return true;
  session.resultCode = status;
  return false;
}

}  // namespace engine
