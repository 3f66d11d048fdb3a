// The declaration values of one person (indicators 12 to 34): derived from
// the payroll month, settled by the rules of the insured type, and checked
// for days that add up. Pure functions over the two records, so that every
// rule is testable without a window; the insurance program runs them as its
// clerk works, the demo data as a clerk would have left the month.
#pragma once

#include <cstdint>

#include "shared/insurance/declaration_codes.h"
#include "shared/payroll/edition.h"
#include "shared/payroll/month_results.h"
#include "shared/records/parameters_record.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"

namespace insurance {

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

// The stored-value steps of showing a person's declaration (which F3 then
// writes): code 1 from the first start and stop days, their copies, the
// values the insured type zeroes, and the codes text.
void SettleDeclarationValues(records::PersonRecord& person, records::PersonMonthRecord& month, DeclarationCodes& codes,
                             const DeclarationContext& context);

// The days check of F3: total days (code 2) against 16.1..16.5, the sixth
// word and 16.A; always true for insured type 16.
bool DaysAddUp(const records::PersonRecord& person, const DeclarationCodes& codes,
               const records::ParametersRecord& parameters);

}  // namespace insurance
