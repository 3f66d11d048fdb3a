// Byte images of on-disk structures.
//
// Every structure of the period database is read and written as raw bytes:
// integers are little-endian two's complement, offsets are bytes from the start
// of the image, texts are fixed-width and blank-padded with no terminator.
// Nothing here knows what a field means; the layout files (period_header.h,
// address_block.h, key_bitmap.h, message_block.h, data_record.h) name the
// offsets. Reads outside the image return 0 / blanks and writes outside it are
// dropped, so a damaged value can never move a transfer outside its buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kBlockSize = 512;
using Block = std::array<std::uint8_t, kBlockSize>;

// REQUIRES nothing: an offset outside the image reads 0.
inline std::int16_t getInt16(std::span<const std::uint8_t> image, std::size_t offset) {
  if (offset + 2 > image.size()) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8)));
}

inline void putInt16(std::span<std::uint8_t> image, std::size_t offset, int value) {
  if (offset + 2 > image.size()) return;
  const auto v = static_cast<std::uint16_t>(value);
  image[offset] = static_cast<std::uint8_t>(v & 0xFF);
  image[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline std::int32_t getInt32(std::span<const std::uint8_t> image, std::size_t offset) {
  if (offset + 4 > image.size()) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | image[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(v);
}

inline void putInt32(std::span<std::uint8_t> image, std::size_t offset, std::int32_t value) {
  if (offset + 4 > image.size()) return;
  auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i, v >>= 8) image[offset + i] = static_cast<std::uint8_t>(v & 0xFF);
}

// The `width` bytes at `offset`, as stored (no trimming).
inline std::string getText(std::span<const std::uint8_t> image, std::size_t offset, std::size_t width) {
  std::string out(width, ' ');
  for (std::size_t i = 0; i < width && offset + i < image.size(); ++i)
    out[i] = static_cast<char>(image[offset + i]);
  return out;
}

// Writes `text` into the `width` bytes at `offset`, cut or blank-padded.
inline void putText(std::span<std::uint8_t> image, std::size_t offset, std::size_t width, std::string_view text) {
  for (std::size_t i = 0; i < width && offset + i < image.size(); ++i)
    image[offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
}

}  // namespace engine
