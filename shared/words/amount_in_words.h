// An amount in Bulgarian words, as payment documents state their total:
// "Хиляда двеста тридесет и четири лв. и 56 ст."
//
// The result is a 132-byte code page 1251 text. Every word carries one
// leading blank, so the text begins with a blank and the first letter after
// it is a capital. The words end with the currency word and, when there are
// cents, " и NN" and the minor unit; a NUL byte follows, then blanks up to
// 132. Without cents, the NUL after the currency word is followed by the nine
// blanks the cents would take and a second NUL.
//
// Amounts are rounded to cents (halves away from zero). An amount of one
// milliard or more, or one that is not a number, gives the empty text: the
// NUL and blanks. A negative amount is written as its magnitude with the word
// " минус" in front ("Минус пет лв."); when the minus would not leave room for
// the words, the text is empty as for an amount that does not fit.
#pragma once

#include <cstdint>
#include <string>

namespace words {

inline constexpr std::size_t kWordsWidth = 132;

// Leva and stotinki: " лв." and " ст.".
std::string AmountInWordsLeva(double amount);

// Currency 1 BGN (" ст."), 2 EUR (" ct.", neuter "едно"/"две" in the units),
// 3 USD (" ct."), 4 GBP (" p. "); any other value counts as 1.
std::string AmountInWords(double amount, int32_t currency);

}  // namespace words
