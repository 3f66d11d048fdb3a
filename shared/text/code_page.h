// Cyrillic between the two code pages of the period database.
//
// DOS Cyrillic: the Bulgarian DOS layout, the 64 letters А..Я, а..я at bytes
// 0x80..0xBF in alphabetical order. Windows Cyrillic: code page 1251, the
// same letters at 0xC0..0xFF. Bytes below 0x80 are the same in both.
//
// The database holds key-value names, message texts and the firm name in the
// DOS layout; texts typed into the dialogs are stored in 1251. Shown texts go
// through DosToWinCyrillic, which leaves 1251 letters as they are (it only
// touches 0x80..0xBF, where 1251 keeps a few signs such as "Ё" and "№").
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace text {

// Every byte 0x80..0xBF gets +0x40; all others stay.
void DosToWinCyrillic(std::span<char> text);

// Every byte 0xC0..0xFF gets -0x40; all others stay (so the 1251 bytes
// 0x80..0xBF pass through and the pair is not an exact inverse on 1251 text).
void WinToDosCyrillic(std::span<char> text);

// The period header keeps the firm name with the top bit of each byte
// inverted; this gives back the name (still in the DOS layout).
std::string UnmaskFirmName(std::string_view masked);

}  // namespace text
