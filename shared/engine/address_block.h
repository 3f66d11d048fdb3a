// Address blocks: 256 int16 entries per 512-byte block. Entry e (1..256) of
// block g (0-based) belongs to record number MinKey + 256 g + e - 1 and holds
// the data slot of that record, 0 when the record does not exist, or -1 while
// the number is reserved for a record being created.
#pragma once

#include <cstdint>

#include "shared/engine/byte_image.h"

namespace engine {

inline constexpr int kEntriesPerBlock = 256;
inline constexpr int kReservedEntry = -1;

struct AddressPosition {
  int block = 0;       // g, 0-based
  int entryIndex = 1;  // e, 1..256
};

// REQUIRES: n >= minKey. Computed in 32 bits.
constexpr AddressPosition addressPosition(int n, int minKey) {
  const int d = n - minKey;
  const int g = d / kEntriesPerBlock;
  return {g, d - kEntriesPerBlock * g + 1};
}

// Number of address blocks that hold entries for minKey..maxKey.
constexpr int addressBlocksNeeded(int minKey, int maxKey) {
  return maxKey < minKey ? 0 : (maxKey - minKey) / kEntriesPerBlock + 1;
}

inline int getAddressEntry(const Block& block, int entryIndex) {
  if (entryIndex < 1 || entryIndex > kEntriesPerBlock) return 0;
  return getInt16(block, 2 * static_cast<std::size_t>(entryIndex - 1));
}

inline void putAddressEntry(Block& block, int entryIndex, int value) {
  if (entryIndex < 1 || entryIndex > kEntriesPerBlock) return;
  putInt16(block, 2 * static_cast<std::size_t>(entryIndex - 1), value);
}

}  // namespace engine
