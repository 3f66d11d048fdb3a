// Raw images of the period database's records and the base of every typed
// view over them. A view holds no bytes of its own: it reads and writes the
// image it was made from, so every byte that no field names survives.
#pragma once

#include <algorithm>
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

// The kind of a stored field's elements.
enum class FieldType { Int16, Int32, Real4, Real8, Text };

// One row of a record's layout table: where a field lies and what it holds.
// An array has `count` elements of `width` bytes each, numbered from 1.
// `storedName` is the name that the dialogs' forms and other programs know the
// field by, where they need one; empty otherwise.
struct FieldLayout {
  std::string_view name;
  std::size_t offset;
  FieldType type;
  std::size_t width;
  int count = 1;
  std::string_view storedName = {};

  // The offset of element i.
  constexpr std::size_t at(int i) const {
    assert(i >= 1 && i <= count);
    return offset + width * static_cast<std::size_t>(i - 1);
  }
  // The first byte after the field.
  constexpr std::size_t end() const { return offset + width * static_cast<std::size_t>(count); }
};

// Rows of the layout tables.
namespace layout {
constexpr FieldLayout int16(std::string_view name, std::size_t off, std::string_view stored = {}) {
  return {name, off, FieldType::Int16, 2, 1, stored};
}
constexpr FieldLayout int16s(std::string_view name, std::size_t off, int count) {
  return {name, off, FieldType::Int16, 2, count};
}
constexpr FieldLayout real4(std::string_view name, std::size_t off, std::string_view stored = {}) {
  return {name, off, FieldType::Real4, 4, 1, stored};
}
constexpr FieldLayout real4s(std::string_view name, std::size_t off, int count) {
  return {name, off, FieldType::Real4, 4, count};
}
constexpr FieldLayout real8(std::string_view name, std::size_t off, std::string_view stored = {}) {
  return {name, off, FieldType::Real8, 8, 1, stored};
}
constexpr FieldLayout real8s(std::string_view name, std::size_t off, int count) {
  return {name, off, FieldType::Real8, 8, count};
}
constexpr FieldLayout text(std::string_view name, std::size_t off, std::size_t width, std::string_view stored = {}) {
  return {name, off, FieldType::Text, width, 1, stored};
}
constexpr FieldLayout texts(std::string_view name, std::size_t off, std::size_t width, int count) {
  return {name, off, FieldType::Text, width, count};
}
}  // namespace layout

// Base of the read-only views: getters only, over bytes that may be const
// (the engine's current record, a record kept as it was read).
template <std::size_t N>
class ConstImageView {
 public:
  static constexpr std::size_t kImageBytes = N;

  explicit ConstImageView(std::span<const std::uint8_t, N> image) : image_(image) {}
  explicit ConstImageView(const std::array<std::uint8_t, N>& image) : image_(image) {}
  // A view holds no bytes: it may not outlive a temporary image.
  ConstImageView(const std::array<std::uint8_t, N>&&) = delete;

  std::span<const std::uint8_t, N> image() const { return image_; }

  std::int16_t getInt16(std::size_t off) const { return codec::getInt16(image_, off); }
  std::int32_t getInt32(std::size_t off) const { return codec::getInt32(image_, off); }
  double getReal4(std::size_t off) const { return codec::getReal4(image_, off); }
  double getReal8(std::size_t off) const { return codec::getReal8(image_, off); }
  std::string_view getText(std::size_t off, std::size_t width) const { return codec::getText(image_, off, width); }

  // A field of the layout table, or element i of an array field.
  std::int16_t getInt16(const FieldLayout& f, int i = 1) const { return getInt16(f.at(i)); }
  double getReal4(const FieldLayout& f, int i = 1) const { return getReal4(f.at(i)); }
  double getReal8(const FieldLayout& f, int i = 1) const { return getReal8(f.at(i)); }
  std::string_view getText(const FieldLayout& f, int i = 1) const { return getText(f.at(i), f.width); }

 private:
  std::span<const std::uint8_t, N> image_;
};

// The writing half of a mutable view.
template <std::size_t N>
class ImageWriter {
 public:
  explicit ImageWriter(std::span<std::uint8_t, N> image) : image_(image) {}

  std::span<std::uint8_t, N> image() const { return image_; }

  void putInt16(std::size_t off, std::int16_t v) { codec::putInt16(image_, off, v); }
  void putInt32(std::size_t off, std::int32_t v) { codec::putInt32(image_, off, v); }
  void putReal4(std::size_t off, float v) { codec::putReal4(image_, off, v); }
  void putReal8(std::size_t off, double v) { codec::putReal8(image_, off, v); }
  void putText(std::size_t off, std::size_t width, std::string_view t) { codec::putText(image_, off, width, t); }

  void putInt16(const FieldLayout& f, std::int16_t v) { putInt16(f.at(1), v); }
  void putInt16(const FieldLayout& f, int i, std::int16_t v) { putInt16(f.at(i), v); }
  void putReal4(const FieldLayout& f, float v) { putReal4(f.at(1), v); }
  void putReal4(const FieldLayout& f, int i, float v) { putReal4(f.at(i), v); }
  void putReal8(const FieldLayout& f, double v) { putReal8(f.at(1), v); }
  void putReal8(const FieldLayout& f, int i, double v) { putReal8(f.at(i), v); }
  void putText(const FieldLayout& f, std::string_view t) { putText(f.at(1), f.width, t); }
  void putText(const FieldLayout& f, int i, std::string_view t) { putText(f.at(i), f.width, t); }
  // Zero bytes over every element of the field: 0 for a number of any type.
  void putZeros(const FieldLayout& f) {
    assert(f.end() <= N);
    std::fill(image_.begin() + static_cast<std::ptrdiff_t>(f.offset),
              image_.begin() + static_cast<std::ptrdiff_t>(f.end()), std::uint8_t{0});
  }

 private:
  std::span<std::uint8_t, N> image_;
};

// A mutable view: the getters of the read-only view ConstView and the
// setters over the same bytes. It converts to ConstView wherever a read-only
// view is asked for.
template <class ConstView>
class MutableView : public ConstView, public ImageWriter<ConstView::kImageBytes> {
 public:
  static constexpr std::size_t N = ConstView::kImageBytes;

  explicit MutableView(std::span<std::uint8_t, N> image)
      : ConstView(std::span<const std::uint8_t, N>(image)), ImageWriter<N>(image) {}
  explicit MutableView(std::array<std::uint8_t, N>& image) : MutableView(std::span<std::uint8_t, N>(image)) {}

  using ImageWriter<N>::image;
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
