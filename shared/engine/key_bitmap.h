// Key bitmap pages: for each key value k, PagesPerKey pages of 3920 bits, one
// bit per record number. Page p of key k is block
// (k - 1) x PagesPerKey + p of the bitmap region.
//
//   off  width        content
//   0    char 20      name of key k (page 0; first byte 0 = no name)
//   20   int16        count of set bits: on page 0 the total of key k, else the page's
//   22   int16 x 245  bit r is bit r mod 16 (bit 0 least significant) of word r div 16
#pragma once

#include "shared/engine/byte_image.h"

namespace engine {

inline constexpr int kBitsPerPage = 3920;
inline constexpr int kBitmapWords = 245;
inline constexpr std::size_t kKeyNameOffset = 0;
inline constexpr std::size_t kKeyNameWidth = 20;
inline constexpr std::size_t kBitCountOffset = 20;
inline constexpr std::size_t kBitsOffset = 22;

struct BitPosition {
  int page = 0;  // p
  int bit = 0;   // r, 0..3919
};

// REQUIRES: n >= minKey. Computed in 32 bits.
constexpr BitPosition bitPosition(int n, int minKey) {
  const int d = n - minKey;
  return {d / kBitsPerPage, d % kBitsPerPage};
}

constexpr int bitmapPagesNeeded(int minKey, int maxKey) {
  return maxKey < minKey ? 0 : (maxKey - minKey) / kBitsPerPage + 1;
}

inline int getBitmapWord(codec::ConstBytes page, int word) {
  return getInt16(page, kBitsOffset + 2 * static_cast<std::size_t>(word));
}

inline void putBitmapWord(codec::Bytes page, int word, int value) {
  putInt16(page, kBitsOffset + 2 * static_cast<std::size_t>(word), value);
}

inline bool getBit(codec::ConstBytes page, int bit) {
  if (bit < 0 || bit >= kBitsPerPage) return false;
  return (static_cast<std::uint16_t>(getBitmapWord(page, bit / 16)) >> (bit % 16)) & 1U;
}

inline void putBit(codec::Bytes page, int bit, bool on) {
  if (bit < 0 || bit >= kBitsPerPage) return;
  auto word = static_cast<std::uint16_t>(getBitmapWord(page, bit / 16));
  const auto mask = static_cast<std::uint16_t>(1U << (bit % 16));
  word = on ? static_cast<std::uint16_t>(word | mask) : static_cast<std::uint16_t>(word & ~mask);
  putBitmapWord(page, bit / 16, word);
}

inline int getBitCount(codec::ConstBytes page) { return codec::getInt16(page, kBitCountOffset); }
inline void putBitCount(codec::Bytes page, int count) { codec::putInt16(page, kBitCountOffset, count); }

// Sets or clears the bit of a record at `at` among a key value's pages and
// keeps their counts: the page's own and, on a page after the first, the key
// value's total on page 0. `first` is page 0 of the key value and `page` its
// page at.page (the same bytes when that is 0). False when the bit already
// was so: nothing changes.
inline bool changeKeyBit(codec::Bytes first, codec::Bytes page, const BitPosition& at, bool on) {
  if (getBit(page, at.bit) == on) return false;
  const int change = on ? 1 : -1;
  putBit(page, at.bit, on);
  putBitCount(page, getBitCount(page) + change);
  if (at.page > 0) putBitCount(first, getBitCount(first) + change);
  return true;
}

}  // namespace engine
