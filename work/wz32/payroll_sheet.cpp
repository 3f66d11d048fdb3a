#include "work/wz32/payroll_sheet.h"

#include <cmath>

#include "platform/os/cp1251.h"
#include "shared/payroll_io/compute_person_month.h"
#include "shared/record_io/person_io.h"
#include "shared/text/field.h"
#include "shared/text/fixed_format.h"
#include "work/wz32/report_frame.h"
#include "work/wz32/report_scope.h"
#include "work/wz32/reports_window.h"

namespace wz32 {

using namespace cp1251::literals;
using records::PayItemList;

namespace {

constexpr std::size_t kLabelWidth = 22;
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kRuleWidth = 130;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A whole number of the count form; a value no integer field can hold is
// left to overflow into asterisks.
long long wholePart(double value) {
  if (!(std::fabs(value) < 1e15)) return 10'000'000;
  return static_cast<long long>(std::trunc(value));
}

std::string daysAndAmount(int days, double amount) {
  return text::FixedLine().i(4, days).text("  /").f(11, 2, amount).str();
}

std::string textCell(std::string_view value, std::size_t width) {
  return blanks(3) + text::padRight(value, width) + blanks(kSheetCellWidth - 3 - width);
}

std::string amountCell(double value) { return text::formatF(18, 2, value); }

// One row: a blank, the label (22 characters) and a cell for each column.
class SheetRows {
 public:
  explicit SheetRows(const std::vector<SheetColumn>& columns) : columns_(columns) {}

  template <typename CellOf>
  void row(std::string_view label, CellOf cellOf) {
    std::string line = " " + text::padRight(label, kLabelWidth);
    for (const SheetColumn& c : columns_) line += cellOf(c);
    lines_.push_back(std::move(line));
  }
  void line(std::string text) { lines_.push_back(std::move(text)); }
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  const std::vector<SheetColumn>& columns_;
  std::vector<std::string> lines_;
};

std::string nameLabel(std::string_view name, std::string_view tail = {}) {
  return text::padRight(name, kNameWidth) + std::string(tail);
}

}  // namespace

SheetColumn CopySheetColumn(const records::PersonRecord& person, const records::PersonMonthRecord& month,
                            const payroll::MonthResults& r) {
  SheetColumn c;
  c.linom = person.linom();
  c.firstName = person.u1ime();
  c.middleName = person.u2ime();
  c.familyName = person.u3ime();
  c.egn = person.egn();
  c.position = person.profe();
  c.monthlySalary = person.monthlySalary();
  c.daysWorked = person.daysWorked();
  c.basicPay = r.basicPay;
  c.bonusPercent = person.bonusPercent();
  c.percentBonus = r.percentBonus;
  c.paidLeaveDays = person.paidLeaveDays();
  c.item1Amount = person.item1Amount();
  c.halfMinimumDays = person.halfMinimumDays();
  for (int k = 2; k <= 15; ++k) {
    c.quantity[static_cast<std::size_t>(k)] = month.enteredValue(k);
    c.amount[static_cast<std::size_t>(k)] = r.accrualItemAmount[static_cast<std::size_t>(k)];
  }
  for (int m = 1; m <= 6; ++m) {
    c.compensationDays[static_cast<std::size_t>(m)] = person.compensationDays(m);
    c.compensationAmount[static_cast<std::size_t>(m)] = person.compensationAmount(m);
  }
  for (int k = 22; k <= 28; ++k) {
    c.quantity[static_cast<std::size_t>(k)] = month.enteredValue(k);
    c.amount[static_cast<std::size_t>(k)] = r.compensationItemAmount[static_cast<std::size_t>(k)];
  }
  for (int row = 1; row <= records::PersonMonthRecord::kDeductionRows; ++row) {
    c.quantity[static_cast<std::size_t>(28 + row)] = month.deductionValue(row);
    c.amount[static_cast<std::size_t>(28 + row)] = r.deductionItemAmount[static_cast<std::size_t>(row)];
  }
  c.extraAccrualsTotal = r.extraAccrualsTotal;
  c.grossPay = r.grossPay;
  c.socialInsurableIncome = r.socialInsurableIncome;
  c.healthInsurableIncome = r.healthInsurableIncome;
  // Added in single precision, in this order, as the percentages are stored.
  float percent = static_cast<float>(person.Daskal());
  percent += r.employerRateB;
  percent += static_cast<float>(person.TrPen());
  percent += static_cast<float>(person.VtPen());
  c.employerSocialPercent = percent;
  c.employerSocialAmount = r.teachersFundContribution + r.employerSocialTotal;
  c.employerHealthPercent = person.ZoPr();
  c.employerHealthTotal = r.employerHealthTotal;
  c.incomeTax = r.incomeTax;
  c.deductionsTotal = r.deductionsTotal;
  c.netPay = r.netPay;
  c.signature =
      text::trimRight(person.bankAccount()).empty() ? std::string("     .............") : "   по  с м е т к а"_cp.str();
  return c;
}

std::string PayItemCell(int method, bool countForm, double quantity, double amount) {
  text::FixedLine cell;
  switch (method) {
    case 2:
    case 3:
    case 4:
    case 7:
      if (countForm)
        cell.i(7, wholePart(quantity));
      else
        cell.f(7, 2, quantity);
      cell.text("/");
      break;
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: cell.f(7, 3, quantity).text("%"); break;
    case 6: cell.f(7, 3, quantity).text("/"); break;
    default: return amountCell(amount);
  }
  return cell.f(10, 2, amount).str();
}

std::vector<std::string> SheetPageLines(const std::vector<SheetColumn>& columns, const records::PayItemTables& items,
                                        std::string_view scopeHeading) {
  auto accrual = [&](int line) { return items.name(PayItemList::Accruals, line); };
  auto compensation = [&](int line) { return items.name(PayItemList::Compensations, line); };
  auto deduction = [&](int line) { return items.name(PayItemList::Deductions, line); };
  auto at = [](const auto& values, int i) { return values[static_cast<std::size_t>(i)]; };
  const std::string rule = " " + std::string(kRuleWidth, '=');

  SheetRows s(columns);
  s.line(" ");
  s.line(blanks(20) + "Р А З П Л А Щ А Т Е Л Н А   "_cp.str() + "В Е Д О М О С Т"_cp.str());
  s.line(blanks(100) + "/" + text::padRight(scopeHeading, 28) + "/");
  s.line(rule);

  s.row("Личен номер"_cp, [](const SheetColumn& c) { return text::formatI(7, c.linom) + blanks(11); });
  s.row("Име"_cp, [](const SheetColumn& c) { return textCell(c.firstName, 12); });
  s.row("Презиме"_cp, [](const SheetColumn& c) { return textCell(c.middleName, 12); });
  s.row("Фамилия"_cp, [](const SheetColumn& c) { return textCell(c.familyName, 12); });
  s.row("Е  Г  Н"_cp, [](const SheetColumn& c) { return textCell(c.egn, 10); });
  s.row("Длъжност"_cp, [](const SheetColumn& c) { return textCell(c.position, 12); });
  s.row("Основна заплата"_cp, [](const SheetColumn& c) { return text::formatF(11, 2, c.monthlySalary) + blanks(7); });
  s.row("Отработени дни /сума"_cp, [](const SheetColumn& c) { return daysAndAmount(c.daysWorked, c.basicPay); });
  s.row("Клас  %  /  сума"_cp, [](const SheetColumn& c) {
    return text::FixedLine().f(6, 2, c.bonusPercent).text("%").f(11, 2, c.percentBonus).str();
  });
  s.row("Платен отпуск дни/сума"_cp,
        [](const SheetColumn& c) { return daysAndAmount(c.paidLeaveDays, c.item1Amount); });
  s.row("Дни неплатен отпуск"_cp,
        [](const SheetColumn& c) { return text::formatI(4, c.halfMinimumDays) + blanks(14); });
  s.line(" ");

  s.row("Нормена заплата"_cp, [&](const SheetColumn& c) { return amountCell(at(c.amount, 2)); });
  auto itemRow = [&](std::string_view name, int k, bool countForm) {
    const int method = items.calcMethod(k);
    s.row(nameLabel(name),
          [&](const SheetColumn& c) { return PayItemCell(method, countForm, at(c.quantity, k), at(c.amount, k)); });
  };
  for (int k = 3; k <= 15; ++k) itemRow(accrual(k + 7), k, false);
  s.line(" ");

  for (int m = 1; m <= 6; ++m)
    s.row(nameLabel(compensation(m), " дни/лв"_cp),
          [&](const SheetColumn& c) { return daysAndAmount(at(c.compensationDays, m), at(c.compensationAmount, m)); });
  for (int k = 22; k <= 28; ++k) itemRow(compensation(k - 15), k, true);
  s.row(nameLabel(compensation(14)), [](const SheetColumn& c) { return amountCell(c.extraAccrualsTotal); });
  s.row(nameLabel(compensation(16)), [](const SheetColumn& c) { return amountCell(c.grossPay); });
  s.row("Осиг.сума за СО"_cp, [](const SheetColumn& c) { return amountCell(c.socialInsurableIncome); });
  s.row("Осиг.сума за ЗО"_cp, [](const SheetColumn& c) { return amountCell(c.healthInsurableIncome); });
  s.row("СО от работод. "_cp, [](const SheetColumn& c) {
    return text::FixedLine().f(7, 3, c.employerSocialPercent).text("%").f(10, 2, c.employerSocialAmount).str();
  });
  s.row("ЗО от работод. "_cp, [](const SheetColumn& c) {
    return text::FixedLine().f(7, 3, c.employerHealthPercent).text("%").f(10, 2, c.employerHealthTotal).str();
  });
  s.line(" ");

  for (int row = 1; row <= records::PersonMonthRecord::kDeductionRows; ++row) itemRow(deduction(row), 28 + row, true);
  s.row(nameLabel(deduction(24)), [](const SheetColumn& c) { return amountCell(c.incomeTax); });
  s.row(nameLabel(compensation(23)), [](const SheetColumn& c) { return amountCell(c.deductionsTotal); });
  s.row(nameLabel(compensation(24)), [](const SheetColumn& c) { return amountCell(c.netPay); });
  s.line(rule);
  s.line("");
  s.line("");
  s.row("П О Д П И С :"_cp, [](const SheetColumn& c) { return text::padRight(c.signature, kSheetCellWidth); });
  return s.take();
}

ReportEnd PrintPayrollSheet(ReportsProgram& p) {
  const records::SettingsRecords views(p.settings);
  for (;;) {
    if (ChooseReportScope(kFaceDialog, p.scope, p.engine) != 0) return ReportEnd::Left;
    const std::string heading = ScopeHeading(p.scope, p.engine);
    p.channel.setPrintWidthCode(kPayrollSheetWidth);
    int pageCode = 0;
    PersonWalk walk(p.engine, views.parameters, p.scope, {.hasData = true, .fromFirstRecord = true});
    for (;;) {
      std::vector<SheetColumn> page;
      WalkStep step = WalkStep::Person;
      while (static_cast<int>(page.size()) < kSheetColumns && (step = walk.next()) == WalkStep::Person) {
        payroll_io::ComputePersonMonth(p.engine, p.settings, p.results);
        page.push_back(
            CopySheetColumn(record_io::PersonArea(p.engine), record_io::PersonMonthArea(p.engine), p.results));
      }
      if (step == WalkStep::Failed) return FailReport(p, walk.failure());
      if (page.empty()) break;
      if (const engine::Status printed = p.channel.PrintChannel(pageCode); !printed.ok()) return FailReport(p, printed);
      pageCode = 1;
      for (const std::string& line : SheetPageLines(page, views.payItemTables, heading))
        if (const engine::Status printed = p.channel.WriteLine(line); !printed.ok()) return FailReport(p, printed);
      if (static_cast<int>(page.size()) < kSheetColumns) break;
    }
    // A scope without persons prints nothing and shows nothing.
    if (pageCode != 0) {
      if (const engine::Status printed = p.channel.PrintChannel(2); !printed.ok()) return FailReport(p, printed);
    }
  }
}

}  // namespace wz32
