// Check digits of Bulgarian identifiers: the personal number (EGN), the
// foreigner's number (LNCH), the BULSTAT (EIK) company number, and the
// EAN-13 article number.
//
// Identifiers are fixed-width fields of 10 characters (13 for EAN-13). A
// shorter text counts as blank-padded, a longer one is cut. Each check reads
// the field digit by digit: "0".."9" is its digit, a blank counts as 0, any
// other character makes the field unreadable.
//
// The checks never touch the caller's field. They return, beside the verdict,
// the field as the check reads it: the digits it read (blanks as "0") with the
// check digit it computed in the check position. The personnel register shows
// that text next to a wrong number as the number it should be; the stored
// number stays as typed, so a wrong check digit is never "fixed" in saved data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ids {

struct IdCheck {
  int16_t result = 1;     // 0 valid (or exempt), 1 invalid or unreadable
  bool readable = false;  // false: a character other than a digit or blank
  // The field as the check read it (see above); the field unchanged when it
  // does not read, or when the check exempts it (BULSTAT).
  std::string corrected;
  // EGN only: digit 9 mod 2 (odd for a woman); 0 when the field does not read.
  int16_t oddFlag = 0;
};

// EGN: weights 2, 4, 8, 5, 10, 9, 7, 3, 6 on digits 1-9, modulus 11, a
// remainder of 10 gives check digit 0.
IdCheck CheckPersonalNumber(std::string_view text);

// LNCH: weights 21, 19, 17, 13, 11, 9, 7, 3, 1 on digits 1-9, modulus 10.
IdCheck CheckForeignerNumber(std::string_view text);

// BULSTAT: "9999999999" and a blank field are exempt (valid, left as they
// are); a field with a tenth character is a sole trader's EGN and is judged
// by CheckPersonalNumber; otherwise the nine-digit company number (two-pass
// modulus 11 on digits 1-8, check digit 9).
IdCheck CheckBulstat(std::string_view text);

// The 13-character field with its check digit (GS1 EAN-13) in position 13;
// every other non-digit character becomes "0".
std::string Ean13CheckDigit(std::string_view text);

}  // namespace ids
