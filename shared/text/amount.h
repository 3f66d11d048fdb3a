// Amounts typed into dialog fields.
#pragma once

#include <span>
#include <string_view>

#include "shared/text/fixed_format.h"

namespace text {

// Reads the amount typed in `text` and writes it back into the same field in
// the fixed layout `layout`, "(Fw.d)" (blank-padded; "f" also allowed), right
// aligned in the whole field.
//
// Reading: trailing blanks do not count; of the rest only the first 20
// characters are read. Every blank is dropped ("1 000" is 1000); ",", "=",
// "л" and "Л" (1251) are decimal points like "."; then the text must be a
// number in free form (readReal of fixed_format.h): "1.234,56" has two points
// and does not read, nor do "abc", "inf", "nan" or "0x10". An empty or
// all-blank field reads as 0 and is written back as 0 in the layout.
//
// Number with `value` the number read and the field rewritten. A value too
// wide for the layout is still read: the field shows w asterisks and the
// result is Number. NotANumber with `value` 0 and the field unchanged when the
// text is not a number, the layout is not "(Fw.d)" or w is wider than the field.
Parsed ParseAmount(std::span<char> text, double& value, std::string_view layout);

}  // namespace text
