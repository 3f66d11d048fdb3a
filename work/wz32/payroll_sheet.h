// The payroll sheet ("Разплащателна ведомост"): the month's pay register of a
// scope, one column of 18 characters for each person and one row for each
// pay line, six persons a page, the signature or the bank account at the
// foot of each column.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "shared/payroll/month_results.h"
#include "shared/records/pay_item_tables.h"
#include "shared/records/person_month_record.h"
#include "shared/records/person_record.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/reports_program.h"

namespace wz32 {

inline constexpr int kSheetColumns = 6;
inline constexpr std::size_t kSheetCellWidth = 18;

// What the sheet prints of one person, copied right after the person's month
// is computed (the next computation overwrites the results).
struct SheetColumn {
  int linom = 0;
  std::string firstName, middleName, familyName, egn, position;
  double monthlySalary = 0;
  int daysWorked = 0;
  double basicPay = 0;
  double bonusPercent = 0;
  double percentBonus = 0;
  int paidLeaveDays = 0;
  double item1Amount = 0;
  int halfMinimumDays = 0;
  // Pay items k = 1..51 by their item number: the entered value (quantity)
  // and the computed amount; [0] unused.
  std::array<double, records::kPayItems + 1> quantity{};
  std::array<double, records::kPayItems + 1> amount{};
  std::array<int, 7> compensationDays{};       // [1..6]
  std::array<double, 7> compensationAmount{};  // [1..6]
  double extraAccrualsTotal = 0, grossPay = 0;
  double socialInsurableIncome = 0, healthInsurableIncome = 0;
  float employerSocialPercent = 0;
  double employerSocialAmount = 0;
  double employerHealthPercent = 0;
  double employerHealthTotal = 0;
  double incomeTax = 0, deductionsTotal = 0, netPay = 0;
  std::string_view signature;  // one of two constant texts, 18 characters
};

SheetColumn CopySheetColumn(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                            const payroll::MonthResults& results);

// The cell of pay item k (3..15, 22..28, 29..51) by the item's method: the
// accrual form for items 3..15, the count form (whole quantities) otherwise;
// written at the end of `line`.
void PutPayItemCell(text::FixedLine& line, int method, bool countForm, double quantity, double amount);
std::string PayItemCell(int method, bool countForm, double quantity, double amount);

// Every line of one page (heading, rows, foot) for up to six columns, each
// handed to `put` as soon as it is made: the lines are formatted one after
// the other in one buffer that the next line reuses. Stops at the first
// line that `put` refuses (returns false); false then.
bool SheetPageLines(std::span<const SheetColumn> columns, const records::PayItemTables& payItems,
                    std::string_view scopeHeading, text::FixedLine& line,
                    const std::function<bool(std::string_view)>& put);

// Command 53203: scope after scope until the user cancels the scope choice.
ReportEnd PrintPayrollSheet(ReportsProgram& program);

}  // namespace wz32
