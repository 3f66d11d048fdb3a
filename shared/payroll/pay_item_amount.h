// The amount of one pay item from its entered value, and the income tax of
// an amount by the tax table.
#pragma once

#include "shared/payroll/month_results.h"
#include "shared/records/tax_table.h"

namespace payroll {

// Amount of an item whose entered value is `value` and whose calculation
// method is `method` (0..12; any other code gives 0), rounded to cents. The
// day counts and bases are those `results` holds at the moment of the call.
// Methods 2-4 prorate over `workDays`; with no working days (0) they give 0.
double PayItemAmount(double value, int method, int workDays, const MonthResults& results);

// Income tax of `amount`: the first bracket whose upper bound the amount does
// not exceed (bracket 15 above all bounds), its base plus its rate of the part
// above its lower bound, rounded to cents.
double LookupBracket(double amount, const records::TaxTable& table);

}  // namespace payroll
