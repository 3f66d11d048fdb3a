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

int DbLayout::engineEnd() const {
  return std::max({atOffset + addressBlocks(), bitmapBase + bitmapKeys * pagesPerKey,
                   messageBase + lastMessageBlock + 1});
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

  const bool fixedValues = h.get(hdr::BytesPerRecord) == static_cast<int>(kBlockSize) &&
                           h.get(hdr::blockStride) == 1 && l.buffers >= 1 && l.buffers <= 2 &&
                           h.get(hdr::SecKeys) == kKeyWords && h.get(hdr::userSlots) == kUserSlots &&
                           l.classes >= 0 && l.classes <= 32;
  const bool keys = l.minKey >= 1 && l.maxKey >= l.minKey && l.bitmapKeys >= 0 && l.groups <= l.bitmapKeys &&
                    l.pagesPerKey >= 0 &&
                    (l.bitmapKeys == 0 || l.pagesPerKey >= bitmapPagesNeeded(l.minKey, l.maxKey));
  const bool regions = l.atOffset >= kFirstFreeRecord && l.bitmapBase >= l.atOffset + l.addressBlocks() &&
                       l.messageBase >= l.bitmapBase + l.bitmapKeys * l.pagesPerKey &&
                       l.lastMessageBlock >= -1 && l.rdOffset + 1 >= l.messageBase + l.lastMessageBlock + 1;
  bool inside = true;
  if (fileBytes >= 0 && fixedValues && keys && regions)
    inside = static_cast<std::int64_t>(l.engineEnd() - 1) * static_cast<std::int64_t>(kBlockSize) <= fileBytes;
  l.valid = fixedValues && keys && regions && inside;
  return l;
}

}  // namespace engine
