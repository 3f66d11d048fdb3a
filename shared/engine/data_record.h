// Data records: one 512-byte file record per data slot.
//
//   off          width           content
//   0            int16           record class, 1..Buffers
//   2            int16           record number, MinKey..MaxKey
//   4 + 2(i-1)   int16 x SecKeys key word i (0 = none)
//   4 + 2 SecKeys ...            payload of the record class
//
// The databases of this system have 6 key words, so the payload begins at 16.
#pragma once

#include <array>

#include "shared/engine/byte_image.h"

namespace engine {

inline constexpr int kKeyWords = 6;
inline constexpr std::size_t kRecordClassOffset = 0;
inline constexpr std::size_t kRecordNumberOffset = 2;
inline constexpr std::size_t kKeyWordsOffset = 4;
inline constexpr std::size_t kPayloadOffset = kKeyWordsOffset + 2 * kKeyWords;  // 16
// The key words of one record by number, 1..kKeyWords (element 0 unused).
using KeyWords = std::array<int, kKeyWords + 1>;

inline int recordClass(const Block& r) { return codec::getInt16(r, kRecordClassOffset); }
inline int recordNumber(const Block& r) { return codec::getInt16(r, kRecordNumberOffset); }
// Key words are numbered 1..6.
inline int keyWord(const Block& r, int i) { return getInt16(r, kKeyWordsOffset + 2 * static_cast<std::size_t>(i - 1)); }

inline void setRecordClass(Block& r, int c) { codec::putInt16(r, kRecordClassOffset, c); }
inline void setRecordNumber(Block& r, int n) { codec::putInt16(r, kRecordNumberOffset, n); }
inline void setKeyWord(Block& r, int i, int v) {
  putInt16(r, kKeyWordsOffset + 2 * static_cast<std::size_t>(i - 1), v);
}

}  // namespace engine
