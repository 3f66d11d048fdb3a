// Reading records: the address lookup with its one-block cache, reads by
// number and in slot order, and the work areas of the record classes.
#include <algorithm>
#include <cstdlib>

#include "platform/os/io_status.h"
#include "shared/engine/address_block.h"
#include "shared/engine/data_record.h"
#include "shared/engine/error_texts.h"
#include "shared/engine/record_engine.h"
#include "shared/engine/reporter.h"
#include "shared/text/code_page.h"

namespace engine {

int RecordEngine::readBlock(int record, Block& block) {
  if (record < 1) return os::kIoReadFailed;
  return database_.read(record, block.data(), kBlockSize);
}

int RecordEngine::writeBlock(int record, const Block& block) {
  if (record < 1) return os::kIoWriteFailed;
  return database_.write(record, block.data(), kBlockSize);
}

// Outside a lock cycle the slots come through the read-ahead, except a record
// this connection holds the record lock of: that one is read from the file.
int RecordEngine::readDataSlot(int slot, Block& block) {
  session.currentFileRecord = slot + session.dataRecordBase;
  if (lock_.mode == 1 || slot < 1) {
    caches_.slotReadAhead.forget();
    return readBlock(session.currentFileRecord, block);
  }
  const int status = caches_.slotReadAhead.read(
      database_, session.currentFileRecord, header_.get(hdr::Records) + std::int64_t{session.dataRecordBase}, block);
  if (status != os::kIoOk || !caches_.slotReadAhead.servedFromRun()) return status;
  if (!holdsRecordLock(recordNumber(block))) return status;
  caches_.slotReadAhead.forget();
  return readBlock(session.currentFileRecord, block);
}

// Writes the address block of the current number. A block this cycle has
// written is what the file holds, so it serves the rest of the cycle and the
// next ones for as long as nobody else changes an address block; a failed
// write leaves the file's block unknown.
int RecordEngine::writeAddressBlock() {
  const int status = writeBlock(session.A_Sector, session.addressBlock);
  const int block = session.A_Sector - layout_.atOffset;
  if (status == os::kIoOk) {
    keepCycleBlock(block, header_.get(hdr::dbName));
  } else {
    caches_.address.block = -99;
    if (caches_.address.previousBlock == session.A_Sector) caches_.address.previousBlock = -99;
    if (block >= 0 && block < static_cast<int>(caches_.cycleBlocks.held.size()))
      caches_.cycleBlocks.held[static_cast<std::size_t>(block)] = 0;
  }
  return status;
}

// A reader that no longer trusts the address blocks it holds (readK about to
// look a record up again on disk) trusts no slot read ahead either.
void RecordEngine::forgetAddressBlocks() {
  caches_.slotReadAhead.forget();
  caches_.address.block = -99;
  caches_.address.previousBlock = -99;
  caches_.cycleBlocks.forget();
}

// Only a lock cycle may use the blocks of earlier cycles: a reader outside
// one sees the blocks as they are on disk, apart from the one cached block.
bool RecordEngine::recallCycleBlock(int block, const std::string& name) {
  if (lock_.mode != 1 || name != caches_.cycleBlocks.name || block < 0 ||
      block >= static_cast<int>(caches_.cycleBlocks.held.size()) ||
      caches_.cycleBlocks.held[static_cast<std::size_t>(block)] == 0)
    return false;
  session.addressBlock = caches_.cycleBlocks.images[static_cast<std::size_t>(block)];
  return true;
}

void RecordEngine::keepCycleBlock(int block, const std::string& name) {
  if (lock_.mode != 1 || block < 0) return;
  if (name != caches_.cycleBlocks.name) {
    caches_.cycleBlocks.forget();
    caches_.cycleBlocks.name = name;
  }
  const auto index = static_cast<std::size_t>(block);
  if (index >= caches_.cycleBlocks.images.size()) {
    caches_.cycleBlocks.images.resize(index + 1);
    caches_.cycleBlocks.held.resize(index + 1, 0);
  }
  caches_.cycleBlocks.images[index] = session.addressBlock;
  caches_.cycleBlocks.held[index] = 1;
}

void RecordEngine::clearAllCacheFlags() {
  for (int s = 1; s <= kUserSlots; ++s) header_.put(hdr::addressCacheValid, s, 0);
}

std::string RecordEngine::payloadName(const Block& record, bool convert) const {
  std::string name(codec::getText(record, kPayloadOffset, 10));
  if (convert) text::DosToWinCyrillic(name);
  return name;
}

int RecordEngine::adres(int n) {
  if (n != -1) {
    session.opCode = kOpAdres;
    session.currKey = n;
  }
  if (!layout_.valid || !layout_.inKeyRange(session.currKey)) return 1;
  const AddressPosition position = addressPosition(session.currKey, layout_.minKey);
  session.A_Sector = layout_.atOffset + position.block;
  session.entryIndex = position.entryIndex;
  if (header_.get(hdr::addressCacheValid, session.userSlot) == 0) forgetAddressBlocks();
  const std::string name = header_.get(hdr::dbName);
  caches_.address.lastFromCache = true;
  if (caches_.address.block != session.A_Sector || caches_.address.name != name) {
    // The block replaced is kept as the previous one: both came from the
    // file under the same rule of the validity flag.
    const int replaced = caches_.address.block;
    std::swap(caches_.address.previousBlock, caches_.address.block);
    std::swap(caches_.address.previousName, caches_.address.name);
    std::swap(caches_.address.previousImage, session.addressBlock);
    if (replaced < 0) caches_.address.previousBlock = -99;
    if (caches_.address.block != session.A_Sector || caches_.address.name != name) {
      if (!recallCycleBlock(position.block, name)) {
        caches_.address.lastFromCache = false;
        for (;;) {
          const int status = readBlock(session.A_Sector, session.addressBlock);
          if (status == os::kIoOk) break;
          caches_.address.block = -99;
          session.resultCode = status;
          if (askRetryOnDiskError("Address ") != 1) return 2;
        }
        keepCycleBlock(position.block, name);
      }
    }
    caches_.address.block = session.A_Sector;
    caches_.address.name = name;
    header_.put(hdr::addressCacheValid, session.userSlot, 1);
  }
  session.R_Offset = getAddressEntry(session.addressBlock, session.entryIndex);
  return 0;
}

int RecordEngine::readK(int n) {
  // A reader outside a lock cycle may hold an address block that another
  // user has changed since (a delete moves a record into the freed slot, a
  // new record fills an empty entry): a record that does not fit, or an
  // entry of a cached block that names no record, is looked up once more in
  // the block as it is on disk before it counts as strange or missing.
  for (int attempt = 0;; ++attempt) {
    const int found = adres(n);
    if (found != 0) return found;
    if (session.R_Offset <= 0) {
      if (attempt > 0 || !caches_.address.lastFromCache || lock_.mode == 1) return 1;
      forgetAddressBlocks();
      database_.dropHeldRecords();
      n = session.currKey;
      continue;
    }
    session.opCode = kOpReadK;
    const int status = readDataSlot(session.R_Offset, currentRecord_);
    if (status != os::kIoOk) {
      session.resultCode = status;
      return 2;
    }
    const int storedClass = recordClass(currentRecord_);
    const int storedNumber = recordNumber(currentRecord_);
    if (storedClass >= 1 && storedClass <= layout_.buffers && storedNumber == session.currKey) {
      KeepClassRecord(0);
      return 0;
    }
    if (attempt > 0) break;
    // The block as it is on disk names the slot to read, and the slot is
    // read after it.
    forgetAddressBlocks();
    database_.dropHeldRecords();
    n = session.currKey;
  }
  const int storedClass = recordClass(currentRecord_);
  const int storedNumber = recordNumber(currentRecord_);
  const std::string line = strangeRecordLine(session.currKey, storedClass, storedNumber, keyWord(currentRecord_, 1),
                                             payloadName(currentRecord_, true));
  if (options_.strangeRecords != nullptr)
    options_.strangeRecords->push_back(line);
  else
    reportLines(reporter(), 1, 75, line);
  reportPendingCause();
  return 1;
}

// Both numbers are looked up before either slot is read. A lookup that
// fails on the disk ends the call as the ReadK of its number would (the
// question of a retry is asked once); the first record is then not read.
int RecordEngine::readKBoth(int first, int firstClass, int second) {
  int found = adres(first);
  if (found != 0) return found;
  const int firstSlot = session.R_Offset;
  if (firstSlot > 0) {
    if (found = adres(second); found == 2) return found;
    if (found == 0 && std::abs(session.R_Offset - firstSlot) == 1)
      database_.holdRecords(layout_.dataSlotRecord(std::min(firstSlot, session.R_Offset)), 2);
  }
  int read = readK(first);
  if (read == 0 && (firstClass == 0 || recordClass(currentRecord_) == firstClass)) read = readK(second);
  database_.dropHeldRecords();
  return read;
}

int RecordEngine::readF(int& direction) {
  session.opCode = kOpReadF;
  direction = direction >= 0 ? 1 : -1;
  const std::string name = header_.get(hdr::dbName);
  if (name != scan_.slotOrder.name || direction != scan_.slotOrder.direction) {
    scan_.slotOrder.restart = true;
    scan_.slotOrder.name = name;
    scan_.slotOrder.direction = direction;
  }
  const int records = header_.get(hdr::Records);
  if (scan_.slotOrder.restart) {
    scan_.slotOrder.position = direction < 0 ? records + 1 : 0;
    scan_.slotOrder.restart = false;
  }
  if (session.scanStart != 0) {
    scan_.slotOrder.position = session.scanStart;
    session.scanStart = 0;
  }
  for (;;) {
    const int slot = scan_.slotOrder.position + direction;
    if (slot < 1 || slot > records) {
      scan_.slotOrder.restart = true;
      return 1;
    }
    scan_.slotOrder.position = slot;
    const int status = readDataSlot(slot, currentRecord_);
    if (status != os::kIoOk) {
      session.resultCode = status;
      return 2;
    }
    const int storedClass = recordClass(currentRecord_);
    if (storedClass >= 1 && storedClass <= layout_.buffers) {
      KeepClassRecord(0);
      return 0;
    }
    reportLines(reporter(), 1, 75,
                strangeSlotLine(slot, recordNumber(currentRecord_), keyWord(currentRecord_, 1),
                                payloadName(currentRecord_, false)));
  }
}

void RecordEngine::KeepClassRecord(int k) {
  if (k == 0) {
    const int c = recordClass(currentRecord_);
    if (c >= 0 && c < kClassAreas) classArea_[static_cast<std::size_t>(c)] = currentRecord_;
  } else if (k > 0 && k < kClassAreas) {
    currentRecord_ = classArea_[static_cast<std::size_t>(k)];
  }
}

}  // namespace engine
