// Key search: walks record numbers through the combined bitmap pages of up to
// three key values and checks each candidate's own key words.
#include <algorithm>

#include "platform/os/io_status.h"
#include "shared/engine/data_record.h"
#include "shared/engine/key_bitmap.h"
#include "shared/engine/record_engine.h"

namespace engine {

// Builds in scanPage the bitmap page that the scan tests its bits in. The first key value's page
// is read straight into it and the other two are merged in word by word through
// session.bitmapBlock.
int RecordEngine::loadCombinedPage(int page) {
  caches_.scanPage.page = 9;
  int status = readBlock(layout_.bitmapPageRecord(scan_.keys.values[0], page), caches_.scanPage.image);
  for (int j = 1; j < 3 && status == os::kIoOk; ++j) {
    status = readBlock(layout_.bitmapPageRecord(scan_.keys.values[j], page), session.bitmapBlock);
    if (status != os::kIoOk) break;
    for (int w = 0; w < kBitmapWords; ++w) {
      const int a = getBitmapWord(caches_.scanPage.image, w);
      const int b = getBitmapWord(session.bitmapBlock, w);
      // Mode 0 keeps numbers set for at least one key value, other modes those set for all three:
      // words 5 and 3 give 7 or 1. The name and count in front of the words stay those of the
      // first key value.
      putBitmapWord(caches_.scanPage.image, w, scan_.keys.mode == 0 ? (a | b) : (a & b));
    }
  }
  if (status != os::kIoOk) return status;
  // Recorded last, since a failed read leaves the image only partly combined.
  caches_.scanPage.page = page;
  return os::kIoOk;
}

// Moves to the next matching record in the scan's direction. Returns 0 with the record in
// currentRecord_, 1 at the end of the range or for a key value outside 1..bitmapKeys, 2 when a
// read fails. Repeated calls with the same keys, mode and database go on from the last position.
int RecordEngine::nextByKeys(int k1, int k2, int k3, int mode) {
  session.resultCode = 0;
  const int keys[3] = {k1, k2, k3};
  for (int k : keys) {
    if (k <= 0 || k > layout_.bitmapKeys) {
      scan_.keys.restart = true;
      return 1;
    }
  }
  const std::string name = header_.get(hdr::dbName);
  const bool same = std::equal(keys, keys + 3, scan_.keys.values) && mode == scan_.keys.mode &&
                    name == scan_.keys.name && session.keyScanValid != 0;
  if (!same) {
    scan_.keys.restart = true;
    caches_.scanPage.page = 9;
    // A new scan starts from blocks read afresh, as a single cached block would.
    caches_.address.previousBlock = -99;
    std::copy(keys, keys + 3, scan_.keys.values);
    scan_.keys.mode = mode;
    scan_.keys.name = name;
    session.keyScanValid = 1;
  }
  const bool backward = session.scanBackward != 0;
  if (scan_.keys.restart) {
    // One step outside the range, because the loop moves before it tests: a forward scan from
    // minKey - 1 tries minKey first.
    scan_.keys.position = backward ? layout_.maxKey + 1 : layout_.minKey - 1;
    scan_.keys.restart = false;
  }
  if (session.scanStart != 0) {
    // The start number itself is passed over: 100 makes a forward scan begin at 101.
    scan_.keys.position = session.scanStart;
    session.scanStart = 0;
  }
  const Block& filter = classArea_[0];
  for (;;) {
    scan_.keys.position += backward ? -1 : 1;
    if (!layout_.inKeyRange(scan_.keys.position)) {
      scan_.keys.restart = true;
      return 1;
    }
    const BitPosition bit = bitPosition(scan_.keys.position, layout_.minKey);
    if (bit.page != caches_.scanPage.page && loadCombinedPage(bit.page) != os::kIoOk) {
      session.resultCode = kDiskExchange;
      return 2;
    }
    if (!getBit(caches_.scanPage.image, bit.bit)) continue;
    const int read = readK(scan_.keys.position);
    if (read == 1) continue;
    if (read == 2) return 2;
    // Counts pairs of key word and wanted value, so a value given three times scores 3 from a
    // single word and can satisfy mode 1.
    int matches = 0;
    for (int i = 1; i <= kKeyWords; ++i)
      for (int k : keys) matches += keyWord(currentRecord_, i) == k ? 1 : 0;
    if (matches == 0 || (mode == 1 && matches < 3)) continue;
    // Position counts from 1 and 0 means no filter. Position 11 with length 3 compares record
    // bytes 10..12 with filter bytes 4..6; position 511 leaves at most 2 bytes to compare.
    const int position = codec::getInt16(filter, 0);
    if (position != 0) {
      // The filter text lies in bytes 4.. of area 0; both sides stay inside their blocks.
      const int start = position - 1;
      const int length = std::min({static_cast<int>(codec::getInt16(filter, 2)), static_cast<int>(kBlockSize) - 4,
                                   static_cast<int>(kBlockSize) - std::max(start, 0)});
      if (start < 0) continue;
      if (length > 0 &&
          !std::equal(currentRecord_.begin() + start, currentRecord_.begin() + start + length, filter.begin() + 4))
        continue;
    }
    return 0;
  }
}

// Returns blanks for a key value outside 1..groups, a failed read or an unnamed key. It may
// overwrite bitmapBlock during a scan, as the combined page is kept in scanPage.
std::string RecordEngine::ReadKeyName(int k) {
  std::string name(kKeyNameWidth, ' ');
  session.keyNameCount = 0;
  if (k > layout_.groups || k <= 0) return name;
  Block& page = session.bitmapBlock;
  const int status = readBlock(layout_.bitmapPageRecord(k, 0), page);
  if (status != os::kIoOk) {
    session.resultCode = status;
    reportPendingCause();
    return name;
  }
  session.keyNameCount = getBitCount(page);
  if (page[kKeyNameOffset] != 0) name = codec::getText(page, kKeyNameOffset, kKeyNameWidth);
  return name;
}

}  // namespace engine
