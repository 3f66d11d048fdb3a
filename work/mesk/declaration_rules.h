// The declaration values of one person (indicators 12 to 34): derived from
// the payroll month, adjusted by the display rules of the insured type, and
// taken field by field. Pure functions over the two records, so that every
// rule is testable without a window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/payroll/edition.h"
#include "shared/payroll/month_results.h"
#include "shared/records/parameters_record.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "work/mesk/declaration_codes.h"

namespace mesk {

// What the rules need besides the two records.
struct DeclarationContext {
  records::ParametersRecord parameters;
  int workDays = 0;      // header +190
  int calendarDays = 0;  // header +188
  int dataYear = 0;      // of the open period
  payroll::Edition edition = payroll::Edition::mesk;
};

// The day count the salary program keeps for compensation row `row` (1..6);
// 0 for a row outside them.
int CompensationRowDays(const records::PersonRecord& person, int row);

// 16.1 .. 16.6: the five `insuredDays` and the sixth day word after them.
int InsuredDays(const records::PersonRecord& person, int i);
void SetInsuredDays(records::PersonRecord& person, int i, std::int16_t days);

// `DeriveDeclarationFields`: the declaration values anew from the month's
// results and the salary data; `results` must be the person's month.
void DeriveDeclarationFields(records::PersonRecord& person, records::PersonMonthRecord& month,
                             const payroll::MonthResults& results, DeclarationCodes& codes,
                             const DeclarationContext& context);

// What the display rules leave open for typing.
struct DisplayStates {
  bool workTimeCodesOpen = false;         // 58201, 58202
  std::array<bool, 5> startDayOpens{};    // [j]: start-day field j + 1 becomes enabled
  std::array<bool, 5> stopDayReadOnly{};  // [j]: stop-day field j + 1 is made read-only
  bool healthIncomeOpen = false;          // 58251
};

// The stored-value steps of `ShowInsuranceRecord` (which F3 then writes):
// code 1, the copies of the first start and stop day, the values the insured
// type zeroes, and the codes text.
DisplayStates ApplyDisplayRules(records::PersonRecord& person, records::PersonMonthRecord& month,
                                DeclarationCodes& codes, const DeclarationContext& context);

struct FieldText {
  int field;
  std::string text;
};

// Every field of both pages but the combo, as `ShowInsuranceRecord` writes
// it, handed to `put` field by field; the text lives only for the call.
using FieldPut = std::function<void(int field, std::string_view text)>;
void DeclarationDisplay(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                        const DeclarationCodes& codes, const DeclarationContext& context, const FieldPut& put);

// The fixed lower block of page 58051 (labels 58226..58240), ten characters each.
std::vector<FieldText> LowerBlockDisplay(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                                         const payroll::MonthResults& results);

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

// The days check of F3: total days (code 2) against 16.1..16.5, the sixth
// word and 16.A; always true for insured type 16.
bool DaysAddUp(const records::PersonRecord& person, const DeclarationCodes& codes,
               const records::ParametersRecord& parameters);

}  // namespace mesk
