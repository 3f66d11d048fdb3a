// Byte images of on-disk structures.
//
// Every structure of the period database is read and written as raw bytes
// through the one byte codec (shared/records/byte_codec.h): integers are
// little-endian two's complement, offsets are bytes from the start of the
// image, texts are fixed-width and blank-padded with no terminator. Nothing
// here knows what a field means; the layout files (period_header.h,
// address_block.h, key_bitmap.h, message_block.h, data_record.h) name the
// offsets.
//
// A layout constant is read and written with codec::get.../put... (asserted
// inside the image). The engine's own names below are the guarded forms, for
// offsets computed from values read out of a file: reads outside the image
// return 0 / blanks and writes outside it are dropped, so a damaged value can
// never move a transfer outside its buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shared/records/byte_codec.h"

namespace engine {

inline constexpr std::size_t kBlockSize = 512;
using Block = std::array<std::uint8_t, kBlockSize>;

using codec::guarded::getInt16;
using codec::guarded::getText;
using codec::guarded::putInt16;
using codec::guarded::putText;

}  // namespace engine
