// Message blocks: the texts of engine codes that have no built-in text.
//
//   off  width     content
//   0    int16     engine code the block answers (70..99)
//   2    int16 x 2 carried, not interpreted
//   6    int16     number of text lines
//   8    int16     length of one line
//   10   char 502  the lines, one after another, in DOS Cyrillic
#pragma once

#include "shared/engine/byte_image.h"

namespace engine {

inline constexpr std::size_t kMessageCodeOffset = 0;
inline constexpr std::size_t kMessageLinesOffset = 6;
inline constexpr std::size_t kMessageLengthOffset = 8;
inline constexpr std::size_t kMessageTextOffset = 10;
inline constexpr std::size_t kMessageTextSize = 502;

}  // namespace engine
