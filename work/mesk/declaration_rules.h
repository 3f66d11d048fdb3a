// The declaration values of one person in the insurance program's window:
// what the display rules leave open, the texts shown, and each typed field
// taken. Pure functions over the two records, so that every rule is testable
// without a window; the values themselves follow shared/insurance.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/insurance/declaration_codes.h"
#include "shared/insurance/declaration_values.h"
#include "shared/payroll/month_results.h"
#include "shared/records/parameters_record.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/text/shown_numbers.h"

namespace mesk {

using insurance::DeclarationCodes;
using insurance::DeclarationContext;

// What the display rules leave open for typing.
struct DisplayStates {
  bool workTimeCodesOpen = false;         // 58201, 58202
  std::array<bool, 5> startDayOpens{};    // [j]: start-day field j + 1 becomes enabled
  std::array<bool, 5> stopDayReadOnly{};  // [j]: stop-day field j + 1 is made read-only
  bool healthIncomeOpen = false;          // 58251
};

// `ShowInsuranceRecord`'s rules: the declaration values settled
// (insurance::SettleDeclarationValues) and what the window then leaves open.
DisplayStates ApplyDisplayRules(records::PersonRecord& person, records::PersonMonthRecord& month,
                                DeclarationCodes& codes, const DeclarationContext& context);

// Every field of both pages but the combo, as `ShowInsuranceRecord` writes
// it, handed to `put` field by field; the text lives only for the call.
// `shown` keeps the numbers' texts of the form's last showing.
using FieldPut = std::function<void(int field, std::string_view text)>;
void DeclarationDisplay(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                        const DeclarationCodes& codes, const DeclarationContext& context, text::ShownNumbers& shown,
                        const FieldPut& put);

// The fixed lower block of page 58051 (labels 58226..58240), ten characters
// each, handed to `put` as DeclarationDisplay hands its fields.
void LowerBlockDisplay(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                       const payroll::MonthResults& results, text::ShownNumbers& shown, const FieldPut& put);

// The text typed into `field` taken into its store. False when refused: every
// store is then left as it was. Fields that take nothing answer true.
bool TakeDeclarationField(int field, std::string_view typed, records::PersonRecord& person,
                          records::PersonMonthRecord& month, DeclarationCodes& codes,
                          const DeclarationContext& context);

// What `field` accepts, as a refusal under F3 or F4 tells the user.
std::string RefusalText(int field, const DeclarationContext& context);

// The insured-type change: a new choice from the combo, the declaration's
// type of it, and the values derived anew.
void ChangeInsuredType(int choice, records::PersonRecord& person, records::PersonMonthRecord& month,
                       const payroll::MonthResults& results, DeclarationCodes& codes,
                       const DeclarationContext& context);

}  // namespace mesk
