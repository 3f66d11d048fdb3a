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

}  // namespace

int RecordEngine::repairKilledCycle() {
  repairPending_ = false;
  forgetBitmapPages();
  int status = MarkStructuralChange();
  if (status != os::kIoOk) return status;
  const DbLayout& l = layout_;
  const int blocks = l.addressBlocks();
  std::vector<std::uint8_t> entries(static_cast<std::size_t>(blocks) * kBlockSize);
  status = database_.read(l.atOffset, entries.data(), entries.size());
  if (status != os::kIoOk) return status;
  std::vector<std::uint8_t> blockChanged(static_cast<std::size_t>(blocks), 0);
  auto entryOffset = [&](int n) {
    const AddressPosition p = addressPosition(n, l.minKey);
    return (static_cast<std::size_t>(p.block) * kEntriesPerBlock + static_cast<std::size_t>(p.entryIndex - 1)) * 2;
  };
  auto entryOf = [&](int n) { return static_cast<int>(getInt16(entries, entryOffset(n))); };
  auto writeEntryBlockOf = [&](int n) {
    const int g = addressPosition(n, l.minKey).block;
    return database_.write(l.atOffset + g, entries.data() + static_cast<std::size_t>(g) * kBlockSize, kBlockSize);
  };

  int lastSlot = std::max(0, static_cast<int>(header_.get(hdr::slotsUsed)));
  for (int n = l.minKey; n <= l.maxKey; ++n) lastSlot = std::max(lastSlot, entryOf(n));

  // The live record of every slot.
  std::vector<LiveRecord> live(static_cast<std::size_t>(lastSlot) + 1);
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(kSlotsPerTransfer) * kBlockSize);
  for (int first = 1; first <= lastSlot; first += kSlotsPerTransfer) {
    const int count = std::min(kSlotsPerTransfer, lastSlot - first + 1);
    status =
        readAllowingEnd(database_, l.dataSlotRecord(first), chunk.data(), static_cast<std::size_t>(count) * kBlockSize);
    if (status != os::kIoOk) return status;
    for (int i = 0; i < count; ++i) {
      const std::span<const std::uint8_t> image(chunk.data() + static_cast<std::size_t>(i) * kBlockSize, kBlockSize);
      const int c = codec::getInt16(image, kRecordClassOffset);
      const int n = codec::getInt16(image, kRecordNumberOffset);
      const int slot = first + i;
      if (c < 1 || c > l.buffers || !l.inKeyRange(n) || entryOf(n) != slot) continue;
      LiveRecord& r = live[static_cast<std::size_t>(slot)];
      r.number = n;
      for (int k = 0; k < kKeyWords; ++k)
        r.keys[static_cast<std::size_t>(k)] = getInt16(image, kKeyWordsOffset + 2 * static_cast<std::size_t>(k));
    }
  }

  // Entries naming a slot that does not hold their record name nothing.
  int highestLive = 0;
  for (int slot = 1; slot <= lastSlot; ++slot)
    if (live[static_cast<std::size_t>(slot)].number != 0) highestLive = slot;
  for (int n = l.minKey; n <= l.maxKey; ++n) {
    const int v = entryOf(n);
    if (v <= 0 || live[static_cast<std::size_t>(v)].number == n) continue;
    putInt16(entries, entryOffset(n), 0);
    blockChanged[static_cast<std::size_t>(addressPosition(n, l.minKey).block)] = 1;
  }
  for (int g = 0; g < blocks; ++g) {
    if (blockChanged[static_cast<std::size_t>(g)] == 0) continue;
    status = database_.write(l.atOffset + g, entries.data() + static_cast<std::size_t>(g) * kBlockSize, kBlockSize);
    if (status != os::kIoOk) return status;
  }

  // Holes among the slots take the live records from the end: each copy is
  // in place before its entry names it.
  const auto liveCount =
      static_cast<int>(std::count_if(live.begin() + 1, live.end(), [](const LiveRecord& r) { return r.number != 0; }));
  int hole = 1;
  for (int from = lastSlot; from > liveCount; --from) {
    if (live[static_cast<std::size_t>(from)].number == 0) continue;
    while (live[static_cast<std::size_t>(hole)].number != 0) ++hole;
    Block moved{};
    status = database_.read(l.dataSlotRecord(from), moved.data(), kBlockSize);
    if (status == os::kIoOk) status = database_.write(l.dataSlotRecord(hole), moved.data(), kBlockSize);
    if (status != os::kIoOk) return status;
    const int n = live[static_cast<std::size_t>(from)].number;
    putInt16(entries, entryOffset(n), hole);
    status = writeEntryBlockOf(n);
    if (status != os::kIoOk) return status;
    live[static_cast<std::size_t>(hole)] = live[static_cast<std::size_t>(from)];
    live[static_cast<std::size_t>(from)] = LiveRecord{};
  }

  header_.put(hdr::Records, liveCount);
  header_.put(hdr::slotsUsed, liveCount);
  header_.put(hdr::lastSlotRecord, liveCount > 0 ? live[static_cast<std::size_t>(liveCount)].number : 0);
  header_.put(hdr::highWaterSlot,
              std::max({static_cast<int>(header_.get(hdr::highWaterSlot)), highestLive, liveCount}));

  // Bits and counts of every key value, from the live records.
  const int pages = l.bitmapKeys * l.pagesPerKey;
  if (pages > 0) {
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(pages) * kBlockSize);
    status = database_.read(l.bitmapBase, stored.data(), stored.size());
    if (status != os::kIoOk) return status;
    std::vector<std::uint8_t> wanted = stored;
    auto page = [&](std::vector<std::uint8_t>& all, int k, int p) {
      return std::span<std::uint8_t>(all.data() + static_cast<std::size_t>((k - 1) * l.pagesPerKey + p) * kBlockSize,
                                     kBlockSize);
    };
    for (int k = 1; k <= l.bitmapKeys; ++k)
      for (int p = 0; p < l.pagesPerKey; ++p) {
        auto image = page(wanted, k, p);
        std::fill(image.begin() + kBitCountOffset, image.end(), std::uint8_t{0});
      }
    for (int slot = 1; slot <= liveCount; ++slot) {
      const LiveRecord& r = live[static_cast<std::size_t>(slot)];
      for (std::size_t i = 0; i < r.keys.size(); ++i) {
        const int k = r.keys[i];
        if (k < 1 || k > l.bitmapKeys ||
            std::find(r.keys.begin(), r.keys.begin() + static_cast<long>(i), k) !=
                r.keys.begin() + static_cast<long>(i))
          continue;
        const BitPosition b = bitPosition(r.number, l.minKey);
        changeKeyBit(page(wanted, k, 0), page(wanted, k, b.page), b, true);
      }
    }
    for (int k = 1; k <= l.bitmapKeys; ++k)
      for (int p = 0; p < l.pagesPerKey; ++p) {
        const auto want = page(wanted, k, p);
        const auto have = page(stored, k, p);
        if (std::equal(want.begin(), want.end(), have.begin())) continue;
        status = database_.write(l.bitmapPageRecord(k, p), want.data(), kBlockSize);
        if (status != os::kIoOk) return status;
      }
  }

  // Nobody may trust a block or a scan from before the repair.
  clearAllCacheFlags();
  forgetAddressBlocks();
  session.keyScanValid = 0;
  heldPage_ = 9;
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
