// The editor of the income-tax table: fifteen brackets, each with its upper
// bound, the tax due at its lower bound and the percentage on the excess.
// Bracket 1 is untaxed (only its upper bound is typed), bracket 15 has no
// upper bound.
#pragma once

#include <string>

#include "main/virel32/main_program.h"
#include "shared/records/tax_table.h"

namespace virel32 {

inline constexpr int kTaxTableDialog = 56003;
inline constexpr int kTaxTableHeading = 56230;
inline constexpr int kTaxLowerBoundLabel = 56230;  // + row
inline constexpr int kTaxArrowLabel = 56245;       // + row, rows 1-14
inline constexpr int kTaxCurrencyLabel = 56259;    // + row, rows 2-15
inline constexpr int kTaxExcessLabel = 56273;      // + row, rows 2-15
inline constexpr int kTaxUpperBoundField = 56400;  // + row
inline constexpr int kTaxBaseField = 56430;        // + row
inline constexpr int kTaxRateField = 56460;        // + row

// "От " + the lower bound of row 1..15 + " до ".
std::string TaxLowerBoundText(int row, const records::TaxTable& table);
// The text of an edit field of the table.
std::string TaxTableFieldText(int field, const records::TaxTable& table);
// Reads the text typed into an edit field: a value in range is stored, then
// (whenever the text read) the bounds are made ascending again.
void TakeTaxTableEntry(int field, const std::string& typed, records::TaxTable& table);
// The field Enter moves to.
int NextTaxTableField(int field);

void EditTaxTable(MainProgram& p, int callerDialog);

}  // namespace virel32
