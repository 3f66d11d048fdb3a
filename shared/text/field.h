// Fixed-width, blank-padded text fields (code page 1251 bytes; widths count
// bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The field without its trailing blanks.
std::string_view trimRight(std::string_view field);

// The text as a field of exactly `width` bytes: cut on the right when longer,
// blank-padded on the right when shorter. This is also the Aw of the fixed
// notation (fixed_format.h).
std::string padRight(std::string_view text, std::size_t width);

}  // namespace text
