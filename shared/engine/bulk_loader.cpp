/*
 * Adds many records to a database in one engine cycle. The first addRecord enters the cycle and
 * reads the address blocks and bitmap pages into memory; the records that follow change those
 * copies and the header, and are queued to be written in runs. finishLoad writes the queue, then
 * the structures, and leaves the cycle. A record that does not fit this path goes through writ,
 * between a finishLoad and a new enter. A failed transfer ends in abandon.
 */
#include "shared/engine/bulk_loader.h"

#include <algorithm>

#include "platform/os/io_status.h"
#include "shared/engine/address_block.h"
#include "shared/engine/data_record.h"
#include "shared/engine/key_bitmap.h"

namespace engine {

namespace {
constexpr int kMaxSlot = 32767;
constexpr std::size_t kPendingRecords = 512;  // 256 KiB a transfer

// All blocks come in one transfer; on failure `blocks` keeps its contents.
int readRun(DatabaseFile& file, int first, std::vector<Block>& blocks) {
  if (blocks.empty()) return os::kIoOk;
  std::vector<std::uint8_t> run(blocks.size() * kBlockSize);
  const int status = file.read(first, run.data(), run.size());
  if (status != os::kIoOk) return status;
  for (std::size_t i = 0; i < blocks.size(); ++i)
    std::copy_n(run.begin() + static_cast<long>(i * kBlockSize), kBlockSize, blocks[i].begin());
  return os::kIoOk;
}

int writeRun(DatabaseFile& file, int first, const std::vector<Block>& blocks) {
  if (blocks.empty()) return os::kIoOk;
  std::vector<std::uint8_t> run;
  run.reserve(blocks.size() * kBlockSize);
  for (const Block& b : blocks) run.insert(run.end(), b.begin(), b.end());
  return file.write(first, run.data(), run.size());
}
}  // namespace

// A destructor cannot return a status, so a caller that needs the result calls finishLoad itself.
BulkLoader::~BulkLoader() {
  if (entered_) finishLoad();
}

// One cycle for the whole load; the structures are read once. A file whose
// entries name slots beyond the ones in use is left to Writ, which repairs it.
int BulkLoader::enter() {
  // On a refused lock entered_ stays false, so the next addRecord tries to enter again.
  if (e_.locks(kOpWrit, kEnterCycle) != 0) return 2;
  entered_ = true;
  const DbLayout& layout = e_.layout_;
  addressBlocks_.assign(static_cast<std::size_t>(layout.bitmapBase - layout.atOffset), Block{});
  bitmapPages_.assign(static_cast<std::size_t>(layout.messageBase - layout.bitmapBase), Block{});
  int status = readRun(e_.database_, layout.atOffset, addressBlocks_);
  if (status == os::kIoOk) status = readRun(e_.database_, layout.bitmapBase, bitmapPages_);
  if (status == os::kIoOk) status = e_.MarkStructuralChange();
  if (status != os::kIoOk) {
    return abandon(status);
  }
  // The slot of the first queued record: with 40 slots in use, 41.
  pendingSlot_ = e_.header_.get(hdr::slotsUsed) + 1;
  pending_.clear();
  return 0;
}

// Key numbers outside 1..bitmapKeys and record numbers out of range are skipped. The key's page 0
// is passed along with the page holding the bit; the two are the same when position.page is 0.
void BulkLoader::setBit(int k, int n) {
  const DbLayout& layout = e_.layout_;
  if (k <= 0 || k > layout.bitmapKeys || !layout.inKeyRange(n)) return;
  const BitPosition position = bitPosition(n, layout.minKey);
  const auto first = static_cast<std::size_t>(layout.bitmapPageRecord(k, 0) - layout.bitmapBase);
  if (!changeKeyBit(bitmapPages_[first], bitmapPages_[first + static_cast<std::size_t>(position.page)], position, true))
    return;
  e_.session.keyScanValid = 0;
}

int BulkLoader::addRecord(int n, int c) {
  if (!entered_) {
    if (const int entered = enter(); entered != 0) return entered;
  }
  RecordEngine& e = e_;
  const DbLayout& layout = e.layout_;
  const int slotsUsed = e.header_.get(hdr::slotsUsed);
  // kMaxSlot is the largest number an int16 address entry can hold, so with 32767 slots in use the
  // record goes to writ.
  const bool plain =
      c >= 1 && c <= layout.buffers && c < kClassAreas && layout.inKeyRange(n) && slotsUsed + 1 <= kMaxSlot;
  const AddressPosition position = plain ? addressPosition(n, layout.minKey) : AddressPosition{};
  Block* block = plain ? &addressBlocks_[static_cast<std::size_t>(position.block)] : nullptr;
  if (block == nullptr || getAddressEntry(*block, position.entryIndex) > 0) {
    // Writ decides: the held state goes to the file first, and is read again after.
    if (const int status = finishLoad(); status != 0) return status;
    const int written = e.writ(n, c);
    if (written != 0) return written;
    return enter();
  }

  // New records take consecutive slots at the end, which lets the queue be written as one run from
  // pendingSlot_.
  const int slot = slotsUsed + 1;
  e.header_.put(hdr::SlotState, e.session.userSlot, 2);
  e.KeepClassRecord(c);
  const Block& record = e.currentRecord_;
  pending_.insert(pending_.end(), record.begin(), record.end());
  putAddressEntry(*block, position.entryIndex, slot);
  // The high-water mark moves only when it equals the slots in use: at 50 with 40 in use it stays
  // 50 while slot 41 is filled.
  if (e.header_.get(hdr::highWaterSlot) == slotsUsed) e.header_.put(hdr::highWaterSlot, slot);
  e.header_.put(hdr::lastSlotRecord, n);
  e.header_.put(hdr::slotsUsed, slot);
  e.header_.put(hdr::Records, e.header_.get(hdr::Records) + 1);
  for (int i = 1; i <= kKeyWords; ++i) setBit(keyWord(record, i), n);
  e.session.opCode = kOpWrit;
  e.session.currKey = n;
  e.session.A_Sector = layout.atOffset + position.block;
  e.session.entryIndex = position.entryIndex;
  e.session.R_Offset = slot;
  e.session.currentFileRecord = slot + e.session.dataRecordBase;
  e.session.addressBlock = *block;
  e.caches_.address.block = -99;  // the image is the held block, not yet in the file
  added_ = true;
  // A failure here concerns more than record n: abandon puts back the header of the cycle's start,
  // so records added earlier in this cycle are no longer counted either.
  if (pending_.size() >= kPendingRecords * kBlockSize) return flushRecords();
  return 0;
}

int BulkLoader::flushRecords() {
  if (pending_.empty()) return 0;
  const int status = e_.database_.write(e_.layout_.dataSlotRecord(pendingSlot_), pending_.data(), pending_.size());
  // Counted before the queue is cleared: 512 records from slot 41 make 553 the next first slot.
  pendingSlot_ += static_cast<int>(pending_.size() / kBlockSize);
  pending_.clear();
  if (status == os::kIoOk) return 0;
  return abandon(status);
}

// A failed transfer leaves the header as the cycle found it, so that it
// counts no slot that does not hold its record.
int BulkLoader::abandon(int status) {
  pending_.clear();
  addressBlocks_.clear();
  bitmapPages_.clear();
  if (e_.lock_.headerAtEnter) e_.header_.bytes = *e_.lock_.headerAtEnter;
  added_ = false;
  e_.forgetAddressBlocks();
  const int savedOp = e_.session.opCode;
  leave();
  // Stored after leave, so that the lock call there cannot replace the status of the failed
  // transfer.
  e_.session.resultCode = status;
  e_.session.opCode = savedOp;
  return 2;
}

int BulkLoader::writeStructures() {
  e_.forgetBitmapPages();
  int status = writeRun(e_.database_, e_.layout_.atOffset, addressBlocks_);
  if (status == os::kIoOk) status = writeRun(e_.database_, e_.layout_.bitmapBase, bitmapPages_);
  return status;
}

// Every other user's copy of an address block is stale now; ours is re-read.
int BulkLoader::leave() {
  // Cleared even if the lock call below fails, so the destructor does not finish the load a second
  // time.
  entered_ = false;
  if (added_) {
    e_.clearAllCacheFlags();
    e_.header_.put(hdr::addressCacheValid, e_.session.userSlot, 1);
    e_.forgetAddressBlocks();
    added_ = false;
  }
  return e_.locks(kOpWrit, kLeaveCycle) == 0 ? 0 : 2;
}

int BulkLoader::finishLoad() {
  // Calling this with no cycle open does nothing, so it may be called repeatedly.
  if (!entered_) return 0;
  const int saved = e_.session.resultCode;
  int status = os::kIoOk;
  if (!pending_.empty()) {
    // Records go before the structures, so that no address entry reaches the file ahead of the
    // record it points to. The write is made here rather than by flushRecords, which would abandon
    // by itself and return 2 instead of the status.
    status = e_.database_.write(e_.layout_.dataSlotRecord(pendingSlot_), pending_.data(), pending_.size());
    pending_.clear();
  }
  if (status == os::kIoOk) status = writeStructures();
  if (status != os::kIoOk) return abandon(status);
  e_.finishStructuralChange();
  addressBlocks_.clear();
  bitmapPages_.clear();
  const int left = leave();
  // After a successful load the caller finds the result code it had before.
  if (left == 0) e_.session.resultCode = saved;
  return left;
}

}  // namespace engine
