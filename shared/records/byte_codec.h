// Fixed-width numbers and texts inside record images.
//
// Little-endian, two's complement, offsets are bytes from the start of the
// 512-byte image (or of a settings block that spans several file records).
// real4 and real8 are IEEE single and double precision. Texts are fixed width,
// blank padded, code page 1251 bytes, with no terminator.
//
// Two rules for an offset outside the image, chosen by where the offset comes
// from:
// - codec::get.../put... are for offsets that are layout constants.
//   REQUIRES: off + width <= image.size() (asserted).
// - codec::guarded::get.../put... are for offsets computed at run time from
//   values read out of a file (a slot, an entry or a bit number): outside the
//   image a read gives 0 (blanks for a text) and a write is dropped, so a
//   damaged value can never move a transfer outside its buffer.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace codec {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

// On a little-endian host the bytes are already in order and one copy is the
// whole decoding; elsewhere the bytes are assembled one by one.
inline constexpr bool kNativeLittleEndian = std::endian::native == std::endian::little;

inline std::int16_t getInt16(ConstBytes image, std::size_t off) {
  assert(off + 2 <= image.size());
  if constexpr (kNativeLittleEndian) {
    std::int16_t v;
    std::memcpy(&v, image.data() + off, 2);
    return v;
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(image[off] | (image[off + 1] << 8)));
}

inline void putInt16(Bytes image, std::size_t off, std::int16_t value) {
  assert(off + 2 <= image.size());
  const auto u = static_cast<std::uint16_t>(value);
  image[off] = static_cast<std::uint8_t>(u & 0xFF);
  image[off + 1] = static_cast<std::uint8_t>(u >> 8);
}

inline std::uint32_t getUint32(ConstBytes image, std::size_t off) {
  assert(off + 4 <= image.size());
  if constexpr (kNativeLittleEndian) {
    std::uint32_t v;
    std::memcpy(&v, image.data() + off, 4);
    return v;
  }
  return static_cast<std::uint32_t>(image[off]) | (static_cast<std::uint32_t>(image[off + 1]) << 8) |
         (static_cast<std::uint32_t>(image[off + 2]) << 16) | (static_cast<std::uint32_t>(image[off + 3]) << 24);
}

inline void putUint32(Bytes image, std::size_t off, std::uint32_t value) {
  assert(off + 4 <= image.size());
  for (std::size_t i = 0; i < 4; ++i) image[off + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::int32_t getInt32(ConstBytes image, std::size_t off) {
  return static_cast<std::int32_t>(getUint32(image, off));
}

inline void putInt32(Bytes image, std::size_t off, std::int32_t value) {
  putUint32(image, off, static_cast<std::uint32_t>(value));
}

inline std::uint64_t getUint64(ConstBytes image, std::size_t off) {
  assert(off + 8 <= image.size());
  if constexpr (kNativeLittleEndian) {
    std::uint64_t v;
    std::memcpy(&v, image.data() + off, 8);
    return v;
  }
  return static_cast<std::uint64_t>(getUint32(image, off)) |
         (static_cast<std::uint64_t>(getUint32(image, off + 4)) << 32);
}

inline void putUint64(Bytes image, std::size_t off, std::uint64_t value) {
  putUint32(image, off, static_cast<std::uint32_t>(value));
  putUint32(image, off + 4, static_cast<std::uint32_t>(value >> 32));
}

// A real4 comes back as the float it is; widening it to double is exact.
inline float getReal4(ConstBytes image, std::size_t off) { return std::bit_cast<float>(getUint32(image, off)); }

inline void putReal4(Bytes image, std::size_t off, float value) {
  putUint32(image, off, std::bit_cast<std::uint32_t>(value));
}

inline double getReal8(ConstBytes image, std::size_t off) { return std::bit_cast<double>(getUint64(image, off)); }

inline void putReal8(Bytes image, std::size_t off, double value) {
  putUint64(image, off, std::bit_cast<std::uint64_t>(value));
}

// The width bytes as stored (blanks and any zero bytes included).
inline std::string_view getText(ConstBytes image, std::size_t off, std::size_t width) {
  assert(off + width <= image.size());
  return {reinterpret_cast<const char*>(image.data() + off), width};
}

// Cut to width or padded with blanks.
inline void putText(Bytes image, std::size_t off, std::size_t width, std::string_view text) {
  assert(off + width <= image.size());
  const std::size_t n = std::min(width, text.size());
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), n, image.begin() + static_cast<std::ptrdiff_t>(off));
  std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(off + n), width - n, std::uint8_t{' '});
}

namespace guarded {

// Written so that no offset, however large, wraps around the check.
inline bool fits(std::size_t size, std::size_t off, std::size_t width) { return off <= size && width <= size - off; }

inline std::int16_t getInt16(ConstBytes image, std::size_t off) {
  return fits(image.size(), off, 2) ? codec::getInt16(image, off) : std::int16_t{0};
}

inline void putInt16(Bytes image, std::size_t off, int value) {
  if (fits(image.size(), off, 2)) codec::putInt16(image, off, static_cast<std::int16_t>(value));
}

// The part of the width bytes inside the image, as stored; blanks beyond it.
inline std::string getText(ConstBytes image, std::size_t off, std::size_t width) {
  std::string out(width, ' ');
  if (off < image.size()) {
    const std::string_view inside = codec::getText(image, off, std::min(width, image.size() - off));
    out.replace(0, inside.size(), inside);
  }
  return out;
}

// Cut to width or padded with blanks; only the part inside the image is written.
inline void putText(Bytes image, std::size_t off, std::size_t width, std::string_view text) {
  if (off < image.size()) codec::putText(image, off, std::min(width, image.size() - off), text);
}

}  // namespace guarded

}  // namespace codec
