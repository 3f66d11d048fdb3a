// `ComputePersonMonth`: the payroll and social-insurance computation of one
// person for the month of the open period.
//
// The engine keeps the person in its class-1 work area, the month record in
// its class-2 work area, the settings in memory, and the header and session
// of the open period; payroll_io::ComputePersonMonth (shared/payroll_io)
// builds a PersonMonthInput over those and calls the routine below with the
// process's MonthResults. Tests put the input together directly.
#pragma once

#include "shared/payroll/edition.h"
#include "shared/payroll/month_results.h"
#include "shared/records/parameters_record.h"
#include "shared/records/pay_item_tables.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/records/tax_table.h"

namespace payroll {

// What the computation reads of the period header and the session.
struct PeriodFields {
  int workDays = 0;                // WD, header +190
  int healthContributionRow = 0;   // header +448: deduction row of the personal health contribution
  int socialContributionRow = 0;   // header +450
  int pensionContributionRow = 0;  // header +452
  int openYear = 0;                // Y, the year of the open period
};

struct PersonMonthInput {
  records::PersonRecord person;
  records::PersonMonthRecord month;  // receives `halfMinimumBase` (+416) and `cappedInsurableSum` (+424)
  records::PayItemTables payItemTables;
  records::ParametersRecord parameters;
  records::TaxTable taxTable;
  PeriodFields period;
  Edition edition = Edition::mesk;
};

// Clears `results` and fills it; writes the two bases into the month record
// in memory (the caller decides whether to store it). Never fails: a
// compensation row outside 1..6 named as the employer's sickness row and
// contribution rows outside 1..23 count as no row, and with no working days
// nothing is prorated (what would divide by them is 0). When an accrual or
// compensation item is of method 8 or 9, the person is computed twice and
// those items read the insurable incomes of the first pass.
void ComputePersonMonth(const PersonMonthInput& input, MonthResults& results);

}  // namespace payroll
