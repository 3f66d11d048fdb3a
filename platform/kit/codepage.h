// Conversions between the code page 1251 bytes that cross the kit's API and
// the UTF-8 of resource files, script files, transcripts and the views.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// Every 1251 byte has a character, so this never fails.
std::string toUtf8(std::string_view cp1251);

// False (and `out` partly filled) when the text is not valid UTF-8 or holds
// a character that code page 1251 has not; `badOffset` names the byte.
bool fromUtf8(std::string_view utf8, std::string& out, std::size_t* badOffset = nullptr);

// Letters of 1251 text turned to lower case (Latin and Cyrillic).
std::string lowerCase(std::string_view cp1251);

}  // namespace kit
