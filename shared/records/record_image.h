// Raw images of the period database's records and the base of every typed
// view over them. A view holds no bytes of its own: it reads and writes the
// image it was made from, so every byte that no field names survives.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "shared/records/byte_codec.h"

namespace records {

inline constexpr std::size_t kFileRecordBytes = 512;

// One file record: a data record (person, person month) or a one-record
// settings block.
using RecordImage = std::array<std::uint8_t, kFileRecordBytes>;

// A settings block that continues into the following file records.
template <std::size_t FileRecords>
using BlockImage = std::array<std::uint8_t, kFileRecordBytes * FileRecords>;

// Base of the views. Getters are const; setters are not, so a const view is a
// read-only one.
template <std::size_t N>
class ImageView {
 public:
  static constexpr std::size_t kImageBytes = N;

  explicit ImageView(std::span<std::uint8_t, N> image) : image_(image) {}
  explicit ImageView(std::array<std::uint8_t, N>& image) : image_(image) {}

  std::span<std::uint8_t, N> image() const { return image_; }

  std::int16_t getInt16(std::size_t off) const { return codec::getInt16(image_, off); }
  std::int32_t getInt32(std::size_t off) const { return codec::getInt32(image_, off); }
  double getReal4(std::size_t off) const { return codec::getReal4(image_, off); }
  double getReal8(std::size_t off) const { return codec::getReal8(image_, off); }
  std::string_view getText(std::size_t off, std::size_t width) const { return codec::getText(image_, off, width); }

  void putInt16(std::size_t off, std::int16_t v) { codec::putInt16(image_, off, v); }
  void putInt32(std::size_t off, std::int32_t v) { codec::putInt32(image_, off, v); }
  void putReal4(std::size_t off, float v) { codec::putReal4(image_, off, v); }
  void putReal8(std::size_t off, double v) { codec::putReal8(image_, off, v); }
  void putText(std::size_t off, std::size_t width, std::string_view t) { codec::putText(image_, off, width, t); }

 private:
  std::span<std::uint8_t, N> image_;
};

// Both kinds of data record start alike: class, record number, six key words.
inline constexpr std::size_t kKeyWords = 6;

inline constexpr std::size_t keyWordOffset(int i) {
  assert(i >= 1 && i <= static_cast<int>(kKeyWords));
  return 4 + 2 * static_cast<std::size_t>(i - 1);
}

// Key word 1 of a data record: the record kind, counted from the first key
// value K of key class 5 in the period header.
enum class RecordKind : std::int16_t {
  Person = 0,       // K: current employee
  PersonMonth = 1,  // K + 1
  Departed = 5,     // K + 5: "Напуснал"
};

inline constexpr std::int16_t kindKeyValue(std::int16_t kindBase, RecordKind kind) {
  return static_cast<std::int16_t>(kindBase + static_cast<std::int16_t>(kind));
}

}  // namespace records
