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
inline constexpr int kDeclaration6ExitButton = 8;

// The rows of a block, one field each: rows 10-17 the amounts, row 18 the
// date, then the payment kind and the correction code.
enum Declaration6Row : int {
  kSocialInsuranceRow,   // 10. ДОО
  kTeachersFundRow,      // 11.
  kUniversalFundRow,     // 12. ДЗПО-УПФ
  kProfessionalFundRow,  // 13. ДЗПО-ППФ
  kHealthInsuranceRow,   // 14.
  kGuaranteeFundRow,     // 15. ГВРС
  kWithheldTaxRow,       // 16.
  kAdvanceTaxRow,        // 17.
  kPaymentDateRow,       // 18.
  kPaymentKindRow,
  kCorrectionCodeRow,
  kDeclaration6Rows
};
inline constexpr int kBlockA = 0;
inline constexpr int kBlockB = 1;

// The field of a row of block A or B.
constexpr int Declaration6Field(int block, int row) {
  return kDeclaration6FirstField + block * kDeclaration6Rows + row;
}

// Takes a field's text into the block: `item` 0-7 the amounts, 8 the date,
// 9 the payment kind, 10 the correction code. A text that is not accepted
// leaves the block as it was; returns whether it was accepted.
bool TakeDeclaration6Field(Declaration6Block& block, int item, std::string_view text);

void EditDeclaration6(MainProgram& p, int parentDialog);

}  // namespace virel32
