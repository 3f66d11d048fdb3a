// The lists of one computed amount for each person of a scope, with a total:
// the net sums to be paid ("Списък - Суми за получаване"), with the bank
// account or a dotted line to sign on, and the list of one accrual or
// deduction line, chosen first, which leaves out every person whose amount
// is exactly zero.
#pragma once

#include <string>
#include <string_view>

#include "shared/payroll/month_results.h"
#include "shared/records/person_record.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/reports_program.h"

namespace wz32 {

inline constexpr int kNetSumsThreshold = 70;
inline constexpr int kItemListThreshold = 65;

// The amount of entry `entry` of the pay-line list `listKind` (report_scope.h)
// for a person whose month has been computed into `results`.
double ListItemValue(int listKind, int entry, const records::PersonRecord& person,
                     const payroll::MonthResults& results);

// The comment of the net-sums list: the bank account, or eleven ". ".
std::string_view NetSumsComment(const records::PersonRecord& person);

// The text after the row number: personal number, names, EGN and the amount,
// written at the end of `line`.
text::FixedLine& PayListLineTail(text::FixedLine& line, const records::PersonRecord& person, double amount);

// Command 53207.
ReportEnd PrintNetSumsList(ReportsProgram& program);
// Commands 53208 (accrual lines) and 53209 (deduction lines).
ReportEnd PrintItemLists(ReportsProgram& program, int listKind);
ReportEnd PrintAccrualLists(ReportsProgram& program);
ReportEnd PrintDeductionLists(ReportsProgram& program);

}  // namespace wz32
