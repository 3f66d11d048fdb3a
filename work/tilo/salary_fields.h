// Where each value of the salary form lives and how it is taken and shown:
// a typed text taken into the person and month records of the person shown
// (TakeSalaryField), and the texts of every field after the month has been
// computed (SalaryDisplay). Both work on the records alone; the window side
// is field_entry.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shared/payroll/month_results.h"
#include "shared/records/parameters_record.h"
#include "shared/records/pay_item_tables.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/text/shown_numbers.h"
#include "work/tilo/salary_rules.h"

namespace tilo {

// What the field rules read besides the two records.
struct SalaryRules {
  records::PayItemTables payItems;
  records::ParametersRecord parameters;
  int workDays = 0;     // header +190
  int daysOfMonth = 0;  // of the person shown: working days when paid monthly, else calendar days
  DailyRates rates;
};

struct FieldOutcome {
  bool refused = false;
  std::string why;                      // of a refusal, for the keys that take the field first
  bool tooManyDays = false;             // " Дните стават прекалено много ?!"
  std::optional<int> employerSickDays;  // the warning's day total
};

// The pay item whose entered value field `field` holds (a quantity or an
// amount field of items 2-15 and 22-51), or 0.
int EnteredItemOfField(int field);

// Takes the text of `field` into the records. A refused value changes
// nothing stored.
FieldOutcome TakeSalaryField(int field, std::string_view text, const SalaryRules& rules, records::PersonRecord person,
                             records::PersonMonthRecord month);

// Every stored and computed value of the form as its field shows it, handed
// to `put` field by field; the text lives only for the call. `shown` keeps
// the texts of the form's last showing.
using FieldPut = std::function<void(int field, std::string_view text)>;
void SalaryDisplay(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                   const records::PayItemTables& payItems, const payroll::MonthResults& results,
                   text::ShownNumbers& shown, const FieldPut& put);

// The 80-character text of the employer-sickness warning.
std::string EmployerSickWarningText(int days);

}  // namespace tilo
