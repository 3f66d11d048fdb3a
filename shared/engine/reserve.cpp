// Record-number reservation: an address entry of -1 marks a number taken by a
// record that is being prepared; readers see no record there.
#include "platform/os/io_status.h"
#include "shared/engine/address_block.h"
#include "shared/engine/record_engine.h"

namespace engine {

int RecordEngine::nextK(int from, int to, int direction) {
  if (!layout_.valid) return 0;
  // 32-bit bounds: MaxKey + 1 may lie beyond the int16 range.
  if (from < layout_.minKey) from = layout_.minKey - 1;
  if (to > layout_.maxKey) to = layout_.maxKey + 1;
  if (from >= to) return 0;
  if (locks(kOpNextK, 1) != 0) return 0;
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
    putAddressEntry(session.addressBlock, session.entryIndex, kReservedEntry);
    const int status = writeAddressBlock();
    if (status == os::kIoOk) {
      clearAllCacheFlags();
      result = k;
    } else {
      session.resultCode = status;
    }
    break;
  }
  locks(kOpNextK, 0);
  return result;
}

int RecordEngine::busyK(int n) {
  if (locks(kOpBusyK, 1) != 0) return 1;
  header_.put(hdr::addressCacheValid, session.userSlot, 0);
  int result = 1;
  if (adres(n) == 0 && session.R_Offset == 0) {
    putAddressEntry(session.addressBlock, session.entryIndex, kReservedEntry);
    const int status = writeAddressBlock();
    if (status == os::kIoOk) {
      clearAllCacheFlags();
      result = 0;
    } else {
      session.resultCode = status;
    }
  }
  locks(kOpBusyK, 0);
  return result;
}

void RecordEngine::FreeK(int n) {
  if (locks(kOpFreeK, 1) != 0) return;
  header_.put(hdr::addressCacheValid, session.userSlot, 0);
  if (adres(n) == 0 && session.R_Offset == kReservedEntry) {
    putAddressEntry(session.addressBlock, session.entryIndex, 0);
    const int status = writeAddressBlock();
    if (status == os::kIoOk) {
      clearAllCacheFlags();
    } else {
      session.resultCode = status;
    }
  }
  locks(kOpFreeK, 0);
}

}  // namespace engine
