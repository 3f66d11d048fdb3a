// Whether a text of the period database is still in the DOS layout (its
// Cyrillic letters at 0x80..0xBF, code_page.h) or in code page 1251.
//
// Older databases keep some names in the DOS layout; everything typed into
// the dialogs is 1251. The bytes 0x80..0xBF are letters in the first and
// signs in the second: the no-break space, the dashes, "…", the typographic
// quotes, "№", "€" ... A name pasted from a web page or a PDF carries exactly
// those, and each would read as a DOS letter ("ACME<no-break space>Ltd." as
// "ACMEаLtd."). Those signs are far likelier than the DOS letters they would
// be, so a text is taken for DOS only on evidence that only DOS explains:
//   - it has no 1251 letter (0xC0..0xFF);
//   - no byte 0x80..0xBF touches a Latin letter or a digit ("Dupont…",
//     "032 654", "„ACME“": a word half Latin is a 1251 text with signs);
//   - every run of bytes 0x80..0xBF is written as a word is written: all
//     capitals, all small letters, or one capital and small letters; no
//     letter three times in a row, no run of one letter repeated (two
//     no-break spaces, "––", "……" read as "аа", "ЦЦ", "ЕЕ": no words);
//   - at least one run is a word of two letters or more that is not made of
//     quotes and "№" alone ("«»" is a pair of quotes, not "лы").
// A text that is not judged DOS is 1251. A lone byte 0x80..0xBF is as likely
// a sign as a one-letter word, so it is no evidence either way.
#pragma once

#include <string_view>

namespace text {

bool IsDosText(std::string_view text);

}  // namespace text
