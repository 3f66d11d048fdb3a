// The calculator's one-line display: 18 characters of code page 1251, the
// number in the first 16 positions and a two-character mark after it.
#pragma once

#include <string>
#include <string_view>

namespace rudo {

inline constexpr std::size_t kDisplayWidth = 18;
inline constexpr std::size_t kNumberWidth = 16;

// " M" right after a memory recall, blanks otherwise.
inline constexpr std::string_view kNoMark = "  ";
inline constexpr std::string_view kMemoryMark = " M";

// The line for a value: five decimals right-aligned in 16 positions, then the
// mark; 16 asterisks when the value does not fit. Above 10 000 000 000, below
// -1 000 000 000, and for anything that is not a finite number (7 / 0 %,
// 0 / 0 %), the overflow text alone, without the mark.
std::string valueLine(double value, std::string_view mark);

// What the copy command puts on the clipboard: the first 16 characters of the
// line without the leading blanks (and NULs).
std::string copyText(std::string_view line);

}  // namespace rudo
