/*
 * Copies the structural values of a database header into a DbLayout and decides whether they can
 * be used for positions. readLayout fills the fields first, because the checks call the layout's
 * own addressBlocks and engineEnd, and sets valid only when the checks hold together.
 * sameStructure and countersInRange then work on a finished layout, the latter refusing one that
 * is not valid.
 */
#include "shared/engine/db_layout.h"

#include <algorithm>

#include "shared/engine/address_block.h"
#include "shared/engine/data_record.h"
#include "shared/engine/key_bitmap.h"

namespace engine {

namespace {
// Records 1..3 hold the header and the user table.
constexpr int kFirstFreeRecord = 4;
}  // namespace

int DbLayout::addressBlocks() const { return addressBlocksNeeded(minKey, maxKey); }

// Takes the furthest end of the three regions, so an empty last region cannot hide an earlier one.
// With lastMessageBlock -1 the message region ends at messageBase itself.
int DbLayout::engineEnd() const {
  return std::max(
      {atOffset + addressBlocks(), bitmapBase + bitmapKeys * pagesPerKey, messageBase + lastMessageBlock + 1});
}

DbLayout readLayout(const PeriodHeader& h, std::int64_t fileBytes) {
  DbLayout l;
  l.rdOffset = h.get(hdr::RdOffset);
  l.buffers = h.get(hdr::Buffers);
  l.bitmapKeys = h.get(hdr::bitmapKeys);
  l.groups = h.get(hdr::Groups);
  l.classes = h.get(hdr::Classes);
  l.lastMessageBlock = h.get(hdr::lastMessageBlock);
  l.minKey = h.get(hdr::MinKey);
  l.maxKey = h.get(hdr::MaxKey);
  l.pagesPerKey = h.get(hdr::PagesPerKey);
  l.atOffset = h.get(hdr::atOffset);
  l.bitmapBase = h.get(hdr::bitmapBase);
  l.messageBase = h.get(hdr::messageBase);

  const bool fixedValues = h.get(hdr::BytesPerRecord) == static_cast<int>(kBlockSize) && h.get(hdr::blockStride) == 1 &&
                           l.buffers >= 1 && l.buffers <= 2 && h.get(hdr::SecKeys) == kKeyWords &&
                           h.get(hdr::userSlots) == kUserSlots && l.classes >= 0 && l.classes <= 32;
  // A key value needs one page per 3920 record numbers: MinKey 1 and MaxKey 4000 need 3999 / 3920
  // + 1 = 2 pages. Without key values, pagesPerKey may be 0.
  const bool keys = l.minKey >= 1 && l.maxKey >= l.minKey && l.bitmapKeys >= 0 && l.groups <= l.bitmapKeys &&
                    l.pagesPerKey >= 0 && (l.bitmapKeys == 0 || l.pagesPerKey >= bitmapPagesNeeded(l.minKey, l.maxKey));
  // Each region may start only where the one before it ends. rdOffset may equal the last message
  // block, since slot 1 is record rdOffset + 1.
  const bool regions = l.atOffset >= kFirstFreeRecord && l.bitmapBase >= l.atOffset + l.addressBlocks() &&
                       l.messageBase >= l.bitmapBase + l.bitmapKeys * l.pagesPerKey && l.lastMessageBlock >= -1 &&
                       l.rdOffset + 1 >= l.messageBase + l.lastMessageBlock + 1;
  // Records count from 1, so the last engine block ends at byte (engineEnd - 1) x 512: an end of
  // 21 needs 10240 bytes. The product is taken in 64 bits. A negative fileBytes skips this test.
  bool inside = true;
  if (fileBytes >= 0 && fixedValues && keys && regions)
    inside = static_cast<std::int64_t>(l.engineEnd() - 1) * static_cast<std::int64_t>(kBlockSize) <= fileBytes;
  l.valid = fixedValues && keys && regions && inside;
  return l;
}

bool sameStructure(const DbLayout& a, const DbLayout& b) {
  return a.valid == b.valid && a.rdOffset == b.rdOffset && a.buffers == b.buffers && a.bitmapKeys == b.bitmapKeys &&
         a.groups == b.groups && a.classes == b.classes && a.lastMessageBlock == b.lastMessageBlock &&
         a.minKey == b.minKey && a.maxKey == b.maxKey && a.pagesPerKey == b.pagesPerKey && a.atOffset == b.atOffset &&
         a.bitmapBase == b.bitmapBase && a.messageBase == b.messageBase;
}

bool countersInRange(const PeriodHeader& h, const DbLayout& l) {
  if (!l.valid) return false;
  const int numbers = l.maxKey - l.minKey + 1;
  const int slotsUsed = h.get(hdr::slotsUsed);
  const int records = h.get(hdr::Records);
  // 0 needs its own test, as minKey is at least 1 and inKeyRange would refuse it.
  const int last = h.get(hdr::lastSlotRecord);
  return slotsUsed >= 0 && slotsUsed <= numbers && records >= 0 && records <= numbers &&
         h.get(hdr::highWaterSlot) >= 0 && (last == 0 || l.inKeyRange(last));
}

}  // namespace engine
