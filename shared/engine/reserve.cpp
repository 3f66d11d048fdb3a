// Record-number reservation: an address entry of -1 marks a number taken by a
// record that is being prepared; readers see no record there.
#include "platform/os/io_status.h"
#include "shared/engine/address_block.h"
#include "shared/engine/record_engine.h"

namespace engine {

// The address entry of the current number becomes `entry`. The block and the
// cache flags of the header change together, so the change is marked: a
// header that does not reach the file would leave the others trusting their
// copy of the block, and the next holder puts that right.
int RecordEngine::changeAddressEntry(int entry) {
  if (const int marked = MarkStructuralChange(); marked != os::kIoOk) return marked;
  putAddressEntry(session.addressBlock, session.entryIndex, entry);
  if (const int written = writeAddressBlock(); written != os::kIoOk) return written;
  clearAllCacheFlags();
  finishStructuralChange();
  return os::kIoOk;
}

int RecordEngine::nextK(int from, int to, int direction) {
  if (!layout_.valid) return 0;
  // 32-bit bounds: MaxKey + 1 may lie beyond the int16 range.
  if (from < layout_.minKey) from = layout_.minKey - 1;
  if (to > layout_.maxKey) to = layout_.maxKey + 1;
  if (from >= to) return 0;
  if (locks(kOpNextK, kEnterCycle) != 0) return 0;
  // After the header re-read, so that the search reads the blocks afresh.
  header_.put(hdr::addressCacheValid, session.userSlot, 0);

  const bool downwards = direction == -1;
  const int first = downwards ? to - 1 : from + 1;
  const int last = downwards ? from : to;
  const int step = downwards ? -1 : 1;
  int result = 0;
  for (int k = first; downwards ? k >= last : k <= last; k += step) {
    if (!layout_.inKeyRange(k)) break;
    if (adres(k) != 0) break;
    if (session.R_Offset != 0) continue;
    const int status = changeAddressEntry(kReservedEntry);
    if (status == os::kIoOk)
      result = k;
    else
      session.resultCode = status;
    break;
  }
  // A number whose reservation did not reach the header is not given out.
  if (locks(kOpNextK, kLeaveCycle) != 0) return 0;
  return result;
}

int RecordEngine::busyK(int n) {
  if (locks(kOpBusyK, kEnterCycle) != 0) return 1;
  header_.put(hdr::addressCacheValid, session.userSlot, 0);
  int result = 1;
  if (adres(n) == 0 && session.R_Offset == 0) {
    const int status = changeAddressEntry(kReservedEntry);
    if (status == os::kIoOk)
      result = 0;
    else
      session.resultCode = status;
  }
  if (locks(kOpBusyK, kLeaveCycle) != 0) return 1;
  return result;
}

int RecordEngine::ClearReservations() {
  if (lock_.mode != 1) return os::kIoBadRecord;
  const int first = header_.get(hdr::atOffset);
  const int stride = header_.get(hdr::blockStride);
  const int end = header_.get(hdr::bitmapBase);
  if (stride <= 0 || first <= 0 || end < first) return os::kIoBadRecord;
  const int blocks = (end - first) / stride;
  bool changedAny = false;
  int status = os::kIoOk;
  for (int k = 0; k < blocks && status == os::kIoOk; ++k) {
    const int record = first + k * stride;
    Block block{};
    status = readBlock(record, block);
    if (status != os::kIoOk) break;
    bool changed = false;
    for (std::size_t i = 0; i < kBlockSize / 2; ++i) {
      if (getInt16(block, 2 * i) < 0) {
        putInt16(block, 2 * i, 0);
        changed = true;
      }
    }
    if (!changed) continue;
    if (!changedAny) {
      changedAny = true;
      if (status = MarkStructuralChange(); status != os::kIoOk) break;
    }
    status = writeBlock(record, block);
  }
  if (changedAny) {
    clearAllCacheFlags();
    forgetAddressBlocks();
    if (status == os::kIoOk) finishStructuralChange();
  }
  return status;
}

void RecordEngine::FreeK(int n) {
  beginOperation();
  if (locks(kOpFreeK, kEnterCycle) != 0) return;  // the enter has shown why
  header_.put(hdr::addressCacheValid, session.userSlot, 0);
  int failed = os::kIoOk;
  if (adres(n) == 0 && session.R_Offset == kReservedEntry)
    failed = changeAddressEntry(0);
  else if (session.resultCode != 0)
    failed = session.resultCode;                  // the lookup's read
  if (locks(kOpFreeK, kLeaveCycle) != 0) return;  // shown by the leave
  // The number stays reserved: the user is told, as with every other failure.
  if (failed != os::kIoOk) {
    session.resultCode = failed;
    session.opCode = kOpFreeK;
    reportPendingCause();
  }
}

}  // namespace engine
