// Writing and deleting records. Each operation is one global lock cycle in
// which the header counters, the address blocks and the key bitmaps change
// together. The counters move only once the slots they claim are written, so
// an I/O error part-way never leaves the header counting a slot that does not
// hold its record.
#include <algorithm>
#include <span>
#include <vector>

#include "platform/os/cp1251.h"
#include "platform/os/io_status.h"
#include "shared/engine/address_block.h"
#include "shared/engine/data_record.h"
#include "shared/engine/error_texts.h"
#include "shared/engine/key_bitmap.h"
#include "shared/engine/record_engine.h"
#include "shared/engine/reporter.h"

namespace engine {

using namespace cp1251::literals;

namespace {
constexpr int kMaxSlot = 32767;
}

void RecordEngine::showRecordMessage(std::string_view title, std::string_view text) {
  reporter().show(text, title, ReportKind::Notice);
}

void RecordEngine::forgetBitmapPages() { std::fill(caches_.bitmap.held.begin(), caches_.bitmap.held.end(), 0); }

int RecordEngine::setPoi(int k, int n, int on) {
  if (k <= 0 || k > layout_.bitmapKeys || !layout_.inKeyRange(n)) return 0;
  const BitPosition position = bitPosition(n, layout_.minKey);
  auto fail = [&](int status) {
    session.resultCode = status;
    session.opCode = kOpSetPoi;
    return 1;
  };
  // Page p and, for p > 0, page 0 with the key's total: the pages of one key
  // value are consecutive blocks, so pages 0..p travel in one transfer each
  // way, unless the earlier cycles' copies still serve.
  const auto allPages = static_cast<std::size_t>(layout_.bitmapKeys * layout_.pagesPerKey);
  if (caches_.bitmap.pages.size() != allPages) {
    caches_.bitmap.pages.assign(allPages, Block{});
    caches_.bitmap.held.assign(allPages, 0);
  }
  const int firstPage = layout_.bitmapPageRecord(k, 0);
  const auto first = static_cast<std::size_t>(firstPage - layout_.bitmapBase);
  const auto pages = static_cast<std::size_t>(position.page) + 1;
  std::vector<std::uint8_t>& run = caches_.bitmap.run;
  run.resize(pages * kBlockSize);
  if (!std::all_of(caches_.bitmap.held.begin() + static_cast<long>(first),
                   caches_.bitmap.held.begin() + static_cast<long>(first + pages),
                   [](std::uint8_t h) { return h != 0; })) {
    const int status = database_.read(firstPage, run.data(), run.size());
    if (status != os::kIoOk) return fail(status);
    for (std::size_t i = 0; i < pages; ++i) {
      std::copy_n(run.begin() + static_cast<long>(i * kBlockSize), kBlockSize, caches_.bitmap.pages[first + i].begin());
      caches_.bitmap.held[first + i] = 1;
    }
  }
  if (!changeKeyBit(caches_.bitmap.pages[first], caches_.bitmap.pages[first + pages - 1], position, on != 0)) return 0;
  for (std::size_t i = 0; i < pages; ++i)
    std::copy(caches_.bitmap.pages[first + i].begin(), caches_.bitmap.pages[first + i].end(),
              run.begin() + static_cast<long>(i * kBlockSize));
  // From the count of page 0 on: the key value's name on page 0 is the
  // renaming's, written apart from the engine.
  const int status =
      database_.writeWithin(firstPage, kBitCountOffset, run.data() + kBitCountOffset, run.size() - kBitCountOffset);
  if (status != os::kIoOk) {
    forgetBitmapPages();
    return fail(status);
  }
  session.keyScanValid = 0;
  return 0;
}

namespace {

// A bit follows whether the record carries the value in any key word, so a
// value that moves from one word to another keeps its bit.
bool carries(const KeyWords& keys, int value) { return std::find(keys.begin() + 1, keys.end(), value) != keys.end(); }

bool keyBitsMove(const KeyWords& oldKeys, const KeyWords& newKeys, int bitmapKeys) {
  auto hasBitmap = [&](int k) { return k >= 1 && k <= bitmapKeys; };
  for (int i = 1; i <= kKeyWords; ++i) {
    if (oldKeys[i] == newKeys[i]) continue;
    if ((hasBitmap(oldKeys[i]) && !carries(newKeys, oldKeys[i])) ||
        (hasBitmap(newKeys[i]) && !carries(oldKeys, newKeys[i])))
      return true;
  }
  return false;
}

}  // namespace

int RecordEngine::refuseWrit(int n, int c, bool foreign) {
  const int foreignNumber = recordNumber(currentRecord_);
  const int foreignClass = recordClass(currentRecord_);
  if (locks(kOpWrit, kLeaveCycle) != 0) return 2;
  if (foreign)
    showRecordMessage("WRIT", "Намерени"_cp.str() + " в БУФЕРА <Ключ> и <Буфер>"_cp.str() +
                                  formatInt(foreignNumber, 8) + formatInt(foreignClass, 8));
  showRecordMessage("WRIT", "Зададени странни <Ключ> или <Буфер>"_cp.str() + formatInt(n, 8) + formatInt(c, 8));
  session.resultCode = kStrangeRecord;
  reportPendingCause();
  return 1;
}

// The caller's report names the operation that failed (SetPoi for a bitmap page).
int RecordEngine::failWrit() {
  const int saved = session.resultCode;
  const int savedOp = session.opCode;
  if (locks(kOpWrit, kLeaveCycle) != 0) return 2;
  session.resultCode = saved;
  session.opCode = savedOp;
  return 2;
}

// The two writes of writBoth meet a person and his month record, which
// usually lie side by side: the first of them reads the slots on either side
// of its own in the same transfer, and the second finds its record there.
int RecordEngine::readReplacedRecord(int slot) {
  if (lock_.pairWrite == CycleState::PairWrite::kShared) {
    lock_.pairWrite = CycleState::PairWrite::kSlotsHeld;
    const int first = std::max(1, slot - 1);
    const int last = std::min(slot + 1, static_cast<int>(header_.get(hdr::slotsUsed)));
    if (last > first) database_.holdRecords(layout_.dataSlotRecord(first), last - first + 1);
  }
  return readDataSlot(slot, currentRecord_);
}

// A state that only a killed cycle leaves (an entry beyond the slots in use,
// a slot that another number's entry names) is put right once, and the
// record looked up again.
RecordEngine::WritPlace RecordEngine::findWritPlace(int n, int c, KeyWords& oldKeys) {
  for (bool repaired = false;; repaired = true) {
    const int found = adres(n);
    if (found == 1) return WritPlace::kRefused;
    if (found == 2) return WritPlace::kFailed;
    const int slotsUsed = header_.get(hdr::slotsUsed);
    if (session.R_Offset > 0) {
      const int status = readReplacedRecord(session.R_Offset);
      if (status != os::kIoOk) {
        session.resultCode = status;
        return WritPlace::kFailed;
      }
      const bool other = recordNumber(currentRecord_) != n || recordClass(currentRecord_) != c;
      if (!repaired &&
          (session.R_Offset > slotsUsed || (other && holdsItsOwnRecord(session.R_Offset, currentRecord_)))) {
        if (!repairInconsistency()) return WritPlace::kFailed;
        continue;
      }
      if (other) return WritPlace::kForeign;
      for (int i = 1; i <= kKeyWords; ++i) oldKeys[i] = keyWord(currentRecord_, i);
      return WritPlace::kStored;
    }
    // A new record never takes a slot that another number's entry names.
    Block stored{};
    const int status = database_.read(layout_.dataSlotRecord(slotsUsed + 1), stored.data(), kBlockSize);
    if (status != os::kIoOk && status != os::kIoShortRead) {
      session.resultCode = status;
      return WritPlace::kFailed;
    }
    if (recordNumber(stored) == n || !holdsItsOwnRecord(slotsUsed + 1, stored))
      return adres(n) == 2 ? WritPlace::kFailed : WritPlace::kNew;
    if (repaired) {
      session.resultCode = kDamagedData;
      return WritPlace::kFailed;
    }
    if (!repairInconsistency()) return WritPlace::kFailed;
  }
}

// The record into its slot and, for a new one, its address entry and the
// header's counters, in that order. Returns an os::IoStatus.
int RecordEngine::storeWrittenRecord(int n, bool isNew, int slot) {
  const int slotsUsed = header_.get(hdr::slotsUsed);
  session.currentFileRecord = slot + session.dataRecordBase;
  int status = writeBlock(session.currentFileRecord, currentRecord_);
  if (status != os::kIoOk || !isNew) return status;
  putAddressEntry(session.addressBlock, session.entryIndex, slot);
  status = writeAddressBlock();
  if (status != os::kIoOk) return status;
  if (header_.get(hdr::highWaterSlot) == slotsUsed) header_.put(hdr::highWaterSlot, slotsUsed + 1);
  header_.put(hdr::lastSlotRecord, n);
  header_.put(hdr::slotsUsed, slot);
  header_.put(hdr::Records, header_.get(hdr::Records) + 1);
  session.R_Offset = slot;
  // The others re-read their blocks; our own copy is the block just written.
  clearAllCacheFlags();
  header_.put(hdr::addressCacheValid, session.userSlot, 1);
  return os::kIoOk;
}

// 0, or the failure of SetPoi.
int RecordEngine::moveKeyBits(int n, const KeyWords& oldKeys, const KeyWords& newKeys) {
  for (int i = 1; i <= kKeyWords; ++i) {
    if (oldKeys[i] == newKeys[i]) continue;
    if (!carries(newKeys, oldKeys[i]) && setPoi(oldKeys[i], n, 0) != 0) return 1;
    if (!carries(oldKeys, newKeys[i]) && setPoi(newKeys[i], n, 1) != 0) return 1;
  }
  return 0;
}

int RecordEngine::writ(int n, int c) {
  if (locks(kOpWrit, kEnterCycle) != 0) return 2;
  if (c <= 0 || c > layout_.buffers) return refuseWrit(n, c, false);
  header_.put(hdr::SlotState, session.userSlot, 2);

  KeyWords oldKeys{};
  switch (findWritPlace(n, c, oldKeys)) {
    case WritPlace::kRefused: return refuseWrit(n, c, false);
    case WritPlace::kForeign: return refuseWrit(n, c, true);
    case WritPlace::kFailed: return failWrit();
    case WritPlace::kStored:
    case WritPlace::kNew: break;
  }
  KeepClassRecord(c);

  const bool isNew = session.R_Offset <= 0;
  const int slot = isNew ? header_.get(hdr::slotsUsed) + 1 : session.R_Offset;
  if (slot > kMaxSlot) {
    session.resultCode = os::kIoNoSpace;
    return failWrit();
  }
  KeyWords newKeys{};
  for (int i = 1; i <= kKeyWords; ++i) newKeys[i] = keyWord(currentRecord_, i);
  // A rewrite in place that moves no bitmap bit (a key word such as the
  // status mark has no bitmap) is one transfer; anything more is marked, so
  // that a change left part-way is put right by the next lock holder.
  if (isNew || keyBitsMove(oldKeys, newKeys, layout_.bitmapKeys)) {
    if (const int marked = MarkStructuralChange(); marked != os::kIoOk) {
      session.resultCode = marked;
      return failWrit();
    }
  }
  if (const int stored = storeWrittenRecord(n, isNew, slot); stored != os::kIoOk) {
    session.resultCode = stored;
    return failWrit();
  }
  if (moveKeyBits(n, oldKeys, newKeys) != 0) return failWrit();
  finishStructuralChange();
  return locks(kOpWrit, kLeaveCycle) == 0 ? 0 : 2;
}

bool RecordEngine::holdsItsOwnRecord(int slot, const Block& stored) {
  const int c = recordClass(stored);
  const int m = recordNumber(stored);
  if (c < 1 || c > layout_.buffers || !layout_.inKeyRange(m)) return false;
  return adres(m) == 0 && session.R_Offset == slot;
}

int RecordEngine::deleteRecord(int n) {
  if (locks(kOpDelete, kEnterCycle) != 0) return 1;
  auto fail = [&]() {
    const int saved = session.resultCode;
    const int savedOp = session.opCode;
    if (locks(kOpDelete, kLeaveCycle) != 0) return 1;
    session.resultCode = saved;
    session.opCode = savedOp;
    reportPendingCause();
    return 1;
  };
  auto ioFail = [&](int status) {
    session.resultCode = status;
    return fail();
  };

  // The slot must hold the record: an entry that names another record's
  // slot, or one beyond the slots in use, is what a killed cycle left, and is
  // put right before anything is freed.
  int found = 0;
  int status = os::kIoOk;
  for (bool repaired = false;; repaired = true) {
    found = adres(n);
    if (found == 2) return fail();
    if (found == 1 || session.R_Offset <= 0) return locks(kOpDelete, kLeaveCycle) == 0 ? 0 : 1;
    status = readDataSlot(session.R_Offset, currentRecord_);
    if (status != os::kIoOk) return ioFail(status);
    const int c = recordClass(currentRecord_);
    if (session.R_Offset <= header_.get(hdr::slotsUsed) && recordNumber(currentRecord_) == n && c >= 1 &&
        c <= layout_.buffers)
      break;
    if (repaired) return ioFail(80);
    if (!repairInconsistency()) return fail();
  }
  const int freed = session.R_Offset;
  int keys[kKeyWords + 1] = {};
  for (int i = 1; i <= kKeyWords; ++i) keys[i] = keyWord(currentRecord_, i);
  const int lastSlot = header_.get(hdr::slotsUsed);

  status = MarkStructuralChange();
  if (status != os::kIoOk) return ioFail(status);
  putAddressEntry(session.addressBlock, session.entryIndex, 0);
  status = writeAddressBlock();
  if (status != os::kIoOk) return ioFail(status);
  clearAllCacheFlags();
  header_.put(hdr::addressCacheValid, session.userSlot, 1);
  for (int i = 1; i <= kKeyWords; ++i)
    if (setPoi(keys[i], n, 0) != 0) return fail();
  header_.put(hdr::SlotState, session.userSlot, 2);

  const int records = header_.get(hdr::Records) - 1;
  const int slotsUsed = header_.get(hdr::slotsUsed) - 1;
  if (records <= 0) {
    header_.put(hdr::lastSlotRecord, 0);
    header_.put(hdr::Records, records);
    header_.put(hdr::slotsUsed, slotsUsed);
    finishStructuralChange();
    return locks(kOpDelete, kLeaveCycle) == 0 ? 0 : 1;
  }

  // Fill the gap with the record of the last slot: its copy is in place
  // before its address entry names the new slot. The slot is asked which
  // record it holds; a record whose entry does not name it is no record.
  // The slot before it is read in the same transfer: it becomes the last.
  Block last{}, beforeLast{};
  if (lastSlot != freed) {
    std::array<std::uint8_t, 2 * kBlockSize> both{};
    status = lastSlot >= 2 ? database_.read(layout_.dataSlotRecord(lastSlot - 1), both.data(), both.size())
                           : readDataSlot(lastSlot, last);
    if (status != os::kIoOk) return ioFail(status);
    if (lastSlot >= 2) {
      std::copy_n(both.begin(), kBlockSize, beforeLast.begin());
      std::copy_n(both.begin() + kBlockSize, kBlockSize, last.begin());
    }
  }
  if (lastSlot != freed && !holdsItsOwnRecord(lastSlot, last)) {
    if (!repairInconsistency()) return fail();
    return locks(kOpDelete, kLeaveCycle) == 0 ? 0 : 1;
  }
  if (lastSlot != freed) {
    currentRecord_ = last;
    session.currentFileRecord = freed + session.dataRecordBase;
    status = writeBlock(session.currentFileRecord, currentRecord_);
    if (status != os::kIoOk) return ioFail(status);
    putAddressEntry(session.addressBlock, session.entryIndex, freed);
    status = writeAddressBlock();
    if (status != os::kIoOk) return ioFail(status);
    clearAllCacheFlags();
    header_.put(hdr::addressCacheValid, session.userSlot, 1);
  }

  header_.put(hdr::lastSlotRecord, 0);
  header_.put(hdr::Records, records);
  header_.put(hdr::slotsUsed, slotsUsed);
  // The new last slot: the gap just filled, the slot read with the moved
  // record, or (when the deleted record was the last) read now.
  session.currentFileRecord = slotsUsed + session.dataRecordBase;
  if (lastSlot == freed) {
    status = readDataSlot(slotsUsed, currentRecord_);
    if (status != os::kIoOk) return ioFail(status);
  } else if (slotsUsed != freed) {
    currentRecord_ = beforeLast;
  }
  header_.put(hdr::lastSlotRecord, recordNumber(currentRecord_));
  finishStructuralChange();
  return locks(kOpDelete, kLeaveCycle) == 0 ? 0 : 1;
}

}  // namespace engine
