// `EditDeclaration6`: the declaration-6 dialog of the main program. It sums
// the month over the current persons, lets the user correct both blocks and,
// on request, writes "NRA62007.TXT", prints the form and offers the copy.
#pragma once

#include <string_view>

#include "main/virel32/declarations/declaration6_data.h"
#include "main/virel32/main_program.h"

namespace virel32 {

inline constexpr int kDeclaration6Dialog = 58006;
inline constexpr int kDeclaration6FirstField = 56301;  // block A 56301-56311, block B 56312-56322
inline constexpr int kDeclaration6WriteButton = 56073;

// Takes a field's text into the block: `item` 0-7 the amounts, 8 the date,
// 9 the payment kind, 10 the correction code. A text that is not accepted
// leaves the block as it was; returns whether it was accepted.
bool TakeDeclaration6Field(Declaration6Block& block, int item, std::string_view text);

void EditDeclaration6(MainProgram& p, int parentDialog);

}  // namespace virel32
